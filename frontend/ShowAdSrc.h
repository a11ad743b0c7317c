#pragma once
// A free-coin panel with its video offers (+500 twice, +1000). Opening the
// panel asks for an interstitial.
#include "platform/core/Component.h"

class ShowAdSrc : public pr::Component {
public:
    void onEnable() override;

    void OnClickGetCoin500();
    void OnClickGetCoin500_1();
    void OnClickGetCoin1000();
    void VideoGetCoin500();
    void VideoGetCoin1000();
};
