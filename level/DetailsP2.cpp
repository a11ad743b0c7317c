/*
 * On waking, asks for an interstitial, then captions the labels found by child position and keeps
 * them in the fields; the positions must follow any change in the order of the window's children.
 */
#include "level/DetailsP2.h"

#include "level/ChildPath.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Text.h"

PR_COMPONENT(DetailsP2) {
    t.field("Header", &DetailsP2::Header);
    t.field("Bottle", &DetailsP2::Bottle);
    t.field("Bullet", &DetailsP2::Bullet);
    t.field("Time", &DetailsP2::Time);
    t.field("Ok", &DetailsP2::Ok);
}

void DetailsP2::awake() {
    pr::GameEntry::Ad().ShowInterstitialAd({});
    pr::SceneObject* window = &object();
    Header = setLabelAt(window, {0}, "详情");
    Bottle = setLabelAt(window, {1, 0}, "瓶子");
    Bullet = setLabelAt(window, {1, 2}, "子弹");
    Time = setLabelAt(window, {1, 4}, "时间");
    Ok = setLabelAt(window, {2, 0}, "好的");
}
