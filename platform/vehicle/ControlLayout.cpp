/*
 * Keeps each control's authored rectangle apart from the player's changes and works out the shown
 * layout from the two. awake() records the originals, start() goes through refresh() to load the
 * stored placements, and apply() writes the result to the rectangles. Edits change a placement,
 * store it and apply again. LayoutEditor turns drags and button presses into those edits, or
 * writes the mirror and opacity settings and calls refresh(), and it stops game time while open.
 */
#include "platform/vehicle/ControlLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>

namespace pr {

PR_COMPONENT(LayoutEditor) {
    t.field("panel", &LayoutEditor::panel);
    t.method("Open", &LayoutEditor::Open);
    t.method("Close", &LayoutEditor::Close);
    t.method("Bigger", &LayoutEditor::Bigger);
    t.method("Smaller", &LayoutEditor::Smaller);
    t.method("MoreOpaque", &LayoutEditor::MoreOpaque);
    t.method("LessOpaque", &LayoutEditor::LessOpaque);
    t.method("Mirror", &LayoutEditor::Mirror);
    t.method("Reset", &LayoutEditor::Reset);
}

PR_COMPONENT(ControlLayout) {
    t.field("groups", &ControlLayout::groups);
    t.field("keepOrder", &ControlLayout::keepOrder);
    t.method("Refresh", &ControlLayout::refresh);
}

namespace {
constexpr float kSmallest = 50, kLargest = 150;

std::string keyOf(const std::string& path) { return std::string(ControlLayout::ControlKeyPrefix) + path; }
} // namespace

// Must run before the first apply(), since that overwrites the rectangles recorded here. Missing
// groups and children without a RectTransform are left out, so has() is false for them.
void ControlLayout::awake() {
    for (const std::string& name : groups) {
        SceneObject* group = object().find(name);
        if (!group) continue;
        std::vector<std::string> members;
        float sum = 0;
        for (const auto& control : group->children())
            if (auto* rect = control->getComponent<ui::RectTransform>()) {
                members.push_back(name + "/" + control->name);
                originals_[members.back()] = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                                              rect->sizeDelta};
                sum += rect->anchoredPosition.x;
            }
        // A second pass, because the centre is known only once the whole group is summed. Controls
        // at x 100 and 300 both get the centre 200. The empty check also avoids dividing by zero.
        if (std::find(keepOrder.begin(), keepOrder.end(), name) != keepOrder.end() && !members.empty())
            for (const std::string& m : members) {
                originals_[m].keepsOrder = true;
                originals_[m].groupCentre = sum / static_cast<float>(members.size());
            }
    }
}

void ControlLayout::start() { refresh(); }

void ControlLayout::refresh() {
    placements_.clear();
    for (const auto& [path, original] : originals_) {
        Placement p;
        const std::string stored = Prefs::getString(keyOf(path));
        // All three numbers must parse. A missing or broken entry may have filled some of them
        // already, so the whole placement goes back to no offset and 100 %.
        if (std::sscanf(stored.c_str(), "%f %f %f", &p.offset.x, &p.offset.y, &p.percent) == 3)
            p.percent = std::clamp(p.percent, kSmallest, kLargest);
        else p = {};
        placements_[path] = p;
    }
    apply();
}

// Computes everything from the originals, never from the current rectangle, so repeated calls
// don't add up offsets, scaling or mirroring.
void ControlLayout::apply() {
    const bool mirror = Prefs::getInt(MirrorKey) == 1;
    for (const auto& [path, o] : originals_) {
        SceneObject* control = object().find(path);
        auto* rect = control ? control->getComponent<ui::RectTransform>() : nullptr;
        if (!rect) continue;
        const Placement& p = placements_[path];
        Vec2 position = o.anchoredPosition + p.offset;
        rect->sizeDelta = o.sizeDelta * (p.percent / 100.0f);
        rect->anchorMin = o.anchorMin;
        rect->anchorMax = o.anchorMax;
        rect->pivot = o.pivot;
        if (mirror) {
            // Minimum and maximum swap as they flip, which keeps min at or below max: anchors 0 to
            // 0.2 become 0.8 to 1.
            rect->anchorMin.x = 1 - o.anchorMax.x;
            rect->anchorMax.x = 1 - o.anchorMin.x;
            rect->pivot.x = 1 - o.pivot.x;
            // The same distance from the other edge; a group that keeps its
            // order moves its middle there and keeps each control's place in it.
            position.x = o.keepsOrder ? position.x - 2 * o.groupCentre : -position.x;
        }
        rect->anchoredPosition = position;
    }
    auto* group = getComponent<ui::CanvasGroup>();
    if (!group) group = object().addComponent<ui::CanvasGroup>();
    group->alpha = std::clamp(Prefs::getInt(OpacityKey, 100), 30, 100) / 100.0f;
}

// The path must already have a placement, as at() throws otherwise. Offsets are rounded to a tenth
// and the size to a whole percent, in the order refresh() parses.
void ControlLayout::store(const std::string& path) const {
    const Placement& p = placements_.at(path);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.0f", p.offset.x, p.offset.y, p.percent);
    Prefs::setString(keyOf(path), text);
}

void ControlLayout::moveControl(const std::string& path, Vec2 delta) {
    if (!originals_.count(path)) return;
    placements_[path].offset += delta;
    store(path);
    apply();
}

// Unknown paths are ignored, so no placement or stored key appears for a control that awake()
// didn't record.
void ControlLayout::resizeControl(const std::string& path, float percent) {
    if (!originals_.count(path)) return;
    placements_[path].percent = std::clamp(percent, kSmallest, kLargest);
    store(path);
    apply();
}

// A path without a placement counts as original size, which gives Bigger and Smaller a starting
// value.
float ControlLayout::percentOf(const std::string& path) const {
    const auto it = placements_.find(path);
    return it == placements_.end() ? 100.0f : it->second.percent;
}

void ControlLayout::resetControls() {
    for (auto& [path, p] : placements_) {
        p = {};
        Prefs::deleteKey(keyOf(path));
    }
    apply();
}

// ---- LayoutEditor ----

std::string controlPath(const Component& control) {
    const SceneObject* o = &control.object();
    const SceneObject* group = o->parent();
    if (!group || !group->parent() || !group->parent()->getComponent<ControlLayout>()) return {};
    return group->name + "/" + o->name;
}

void LayoutEditor::dragged(const std::string& path, Vec2 screenDelta) {
    ControlLayout* l = layout();
    if (!editing_ || !l || !l->has(path)) return;
    selected_ = path;
    const ui::Canvas* canvas = object().getComponentInParent<ui::Canvas>();
    // Screen pixels become canvas units: a 30 pixel drag at scale factor 1.5 moves the control by
    // 20.
    Vec2 delta = screenDelta / (canvas ? canvas->scaleFactor() : 1.0f);
    // The stored offset is of the unmirrored layout.
    if (Prefs::getInt(ControlLayout::MirrorKey) == 1) delta.x = -delta.x;
    l->moveControl(path, delta);
}

// The game holds still while the player arranges the controls, so a mission's
// clock does not run down behind the editor.
void LayoutEditor::Open() {
    // Only the first Open() saves the time scale. A second one while editing would save the 0 set
    // below, and Close() would then leave the game stopped.
    if (!editing_) heldTimeScale_ = Time::timeScale();
    editing_ = true;
    Time::setTimeScale(0);
    if (panel) panel->setActive(true);
}

void LayoutEditor::Close() {
    if (editing_) Time::setTimeScale(heldTimeScale_);
    editing_ = false;
    if (panel) panel->setActive(false);
}

// Disabling the editor while it is open must also let time run again and clear the flag, which is
// static and would outlast this component.
void LayoutEditor::onDisable() {
    if (editing_) Time::setTimeScale(heldTimeScale_);
    editing_ = false;
}

void LayoutEditor::Bigger() {
    // Steps from the current size, and resizeControl() clamps the result, so 145 goes to 150.
    if (ControlLayout* l = layout()) l->resizeControl(selected_, l->percentOf(selected_) + 10);
}

void LayoutEditor::Smaller() {
    if (ControlLayout* l = layout()) l->resizeControl(selected_, l->percentOf(selected_) - 10);
}

// The new value is stored first because refresh() reads the opacity back from Prefs. The clamp
// keeps the controls from fading out of sight.
void LayoutEditor::opacityBy(int percent) {
    Prefs::setInt(ControlLayout::OpacityKey, std::clamp(Prefs::getInt(ControlLayout::OpacityKey, 100) + percent, 30, 100));
    if (ControlLayout* l = layout()) l->refresh();
}

void LayoutEditor::MoreOpaque() { opacityBy(10); }
void LayoutEditor::LessOpaque() { opacityBy(-10); }

void LayoutEditor::Mirror() {
    // Any stored value but 1 counts as unmirrored, as in apply(), and so switches to 1.
    Prefs::setInt(ControlLayout::MirrorKey, Prefs::getInt(ControlLayout::MirrorKey) == 1 ? 0 : 1);
    if (ControlLayout* l = layout()) l->refresh();
}

void LayoutEditor::Reset() {
    if (ControlLayout* l = layout()) l->resetControls();
}

} // namespace pr
