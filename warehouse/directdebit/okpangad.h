#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The program's fixed table of direct-debit banks (ids 1 to 6) and the
// layouts of the contract files the banks send.
namespace zq::directdebit {

constexpr int OkPankMin = 1;
constexpr int OkPankMax = 6;

// The bank's name ("Swedbank" ... "LHV pank"); empty for any other id.
QString OkPangaNimi(int okPankId);
// The claims files' name prefix ("hansa" ...); empty for any other id.
QString OkPangaFailiPrefiks(int okPankId);
// The bank's code in PANGAD.PANGA_KOOD ("767" ...); empty for any other id.
QString OkPangaKood(int okPankId);

// How one bank's contract file is laid out: a header line, then one
// contract per line; columns are counted from 0.
struct OkLepinguFormaat {
    QChar separator;
    bool crLf = true; // CR LF, else LF alone
    int viiteVeerg = 0;
    int staatuseVeerg = 0;
    // The statuses of the lines taken; compared exactly (letter case counts).
    QStringList staatused;
};

// The bank's layout; false for a bank without one (Nordea, Krediidipank,
// LHV and unknown ids).
bool OkLepinguFormaatPangale(int okPankId, OkLepinguFormaat& formaat);

} // namespace zq::directdebit
