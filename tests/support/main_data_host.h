#pragma once

#include "core/maindata/maindata_host.h"

#include <functional>

namespace zq::test {

// The program's side of the main data module with the answers a test gives:
// what a test leaves empty answers as a program without that part.
class TestMainDataHost : public zq::maindata::TMainDataHost {
public:
    std::function<bool(QDate& date)> showCalendar;
    std::function<void(const QString& url)> openUrl;
    std::function<QString(int group)> allkontoLiikNimi;

    bool ShowCalendar(QDate& date) override {
        return showCalendar ? showCalendar(date) : TMainDataHost::ShowCalendar(date);
    }
    void OpenUrl(const QString& url) override {
        if (openUrl)
            openUrl(url);
    }
    QString AllkontoLiikNimi(int group) override {
        return allkontoLiikNimi ? allkontoLiikNimi(group) : TMainDataHost::AllkontoLiikNimi(group);
    }
};

} // namespace zq::test
