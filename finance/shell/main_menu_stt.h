#pragma once

#include <QStringList>

namespace zq::finance {

class TfmMain;

// "Riigi raamatupidamise kontokäibmik" of the open company; a link's list
// ("RRMTP_KONTOKAIBMIK") takes the place of the stored conditions.
void ShowRRmtpKontoKaibmik(TfmMain& main, const QStringList* params = nullptr);
// "Müügimaksud", the local sales-tax report of the open company.
void ShowMyygiMaksud(TfmMain& main, const QStringList* params = nullptr);

} // namespace zq::finance
