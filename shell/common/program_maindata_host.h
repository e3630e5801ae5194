#pragma once

#include "core/maindata/maindata_host.h"

#include <QString>

namespace zq::shell {

// Whether a text from the settings is a web page's address (http or https,
// with a host), the only kind the programs hand to the desktop: a setting
// never starts a program or opens a local file.
bool isWebAddress(const QString& url);

// What every program gives its main data module: the calendar dialog the
// date fields' buttons open, and web addresses (the company card's register
// search, the partner card's credit information) in the system's browser.
// The addresses are made from templates in the settings, so only web
// addresses are opened (isWebAddress).
class TProgramMainDataHost : public zq::maindata::TMainDataHost {
public:
    bool ShowCalendar(QDate& date) override;
    void OpenUrl(const QString& url) override;
};

} // namespace zq::shell
