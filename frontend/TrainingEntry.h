#pragma once
// The driving game's home screen as far as the shooting range needs it: the
// first-run defaults the driving front end writes (the wallet's first 200
// coins among them) and the Training button that opens the shooting home.
#include "platform/core/Component.h"

class TrainingEntry : public pr::Component {
public:
    // The shooting range's mode that Training starts in.
    int trainingMode = 1;

    void awake() override;
    void start() override;

    void OnClickTraining();

    // The driving front end's first-run defaults, written once.
    static void writeFirstRunDefaults();
};
