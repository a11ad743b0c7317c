#pragma once
// The publishing SDK's anti-addiction overlays: its loading panel, its log
// strip and the healthy-play notice.
#include <string>

namespace pr {

class AntiaddictionComponent {
public:
    void ShowLoadingPanel(bool show);
    void CanvasLogEnable(bool enable);
    // The healthy-play notice players must read, with its close control.
    void ShowHealthNotice();
    // A line for the log strip (shown while the log is enabled).
    void Log(const std::string& line);

    bool loadingPanelShown() const;
    bool logEnabled() const { return logEnabled_; }
    bool healthNoticeShown() const;

private:
    bool logEnabled_ = false;
    std::string lastLine_;
};

} // namespace pr
