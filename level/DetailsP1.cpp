/*
 * On waking, asks for an interstitial and then writes fixed captions to labels found by child
 * position, keeping them in the fields; reordering the window's children would put a caption on
 * the wrong object.
 */
#include "level/DetailsP1.h"

#include "level/ChildPath.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Text.h"

PR_COMPONENT(DetailsP1) {
    t.field("Header", &DetailsP1::Header);
    t.field("Bottle", &DetailsP1::Bottle);
    t.field("Bullets", &DetailsP1::Bullets);
    t.field("Shooter", &DetailsP1::Shooter);
    t.field("ok", &DetailsP1::ok);
}

void DetailsP1::awake() {
    pr::GameEntry::Ad().ShowInterstitialAd({});
    pr::SceneObject* window = &object();
    Header = setLabelAt(window, {0}, "详情");
    Bottle = setLabelAt(window, {1, 0}, "瓶子用");
    Bullets = setLabelAt(window, {1, 2}, "子弹在");
    Shooter = setLabelAt(window, {1, 6}, "射击");
    ok = setLabelAt(window, {2, 0}, "好的");
}
