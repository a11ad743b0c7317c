/*
 * Turns trigger contacts into flags on the traffic car that owns the sensor. The sensor object's
 * name picks which flag, entering raises it and leaving lowers it. Both events pass through the
 * same filter, so a contact that cannot raise a flag cannot lower one either.
 */
#include "driving/SensorSR.h"

#include "driving/AICarScript.h"
#include "driving/ContactTag.h"
#include "platform/physics/Collider.h"

PR_COMPONENT(SensorSR) {}

// Maps a name to a pointer to a member, so one setter serves all the flags: "FMLSensor" gives
// isFrontMidSensor. A name not in the table gives null and the sensor has no effect, so renaming a
// sensor object means changing its entry here.
bool AICarScript::*SensorSR::flagFor(const std::string& name) {
    struct Entry { const char* name; bool AICarScript::*flag; };
    static constexpr Entry table[] = {
        {"BRSensor", &AICarScript::isBreakFront},       {"FSRSensor", &AICarScript::isfrontSTRTsensor},
        {"FARSensor", &AICarScript::isfrontstRTANsensor}, {"FSLSensor", &AICarScript::isfrontSTLtsensor},
        {"FALSensor", &AICarScript::isfrontstLFANsensor}, {"LSLSensor", &AICarScript::isLestside},
        {"RSSensor", &AICarScript::isrightside},        {"FMLSensor", &AICarScript::isFrontMidSensor},
    };
    for (const Entry& e : table)
        if (name == e.name) return e.flag;
    return nullptr;
}

void SensorSR::start() { aicarscript = carOf(&object())->getComponent<AICarScript>(); }

bool SensorSR::counts(const pr::Collider& other) const {
    const std::string& tag = tagOf(other);
    // The road would hold a flag up all the time, and other sensors are not solid obstacles.
    if (tag == "road" || tag == "AI" || tag == "sensor") return false;
    // Parts of the sensor's own car overlap it without being in its way.
    return carOf(&other.object()) != carOf(&object());
}

void SensorSR::setFlag(pr::Collider& other, bool on) {
    bool AICarScript::*flag = flagFor(object().name);
    if (!flag || !aicarscript || !counts(other)) return;
    (*aicarscript).*flag = on;
}

void SensorSR::onTriggerEnter(pr::Collider& other) { setFlag(other, true); }
void SensorSR::onTriggerExit(pr::Collider& other) { setFlag(other, false); }
