#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

namespace zq::maindata {

class TdmMainData;

// The open company's holidays (those of its regulating country) and the
// working time they leave: holidays by date and in a period, the norm hours
// of a period and the evening and night hours. Without an open company no
// day is a holiday. The main data module owns it (TdmMainData::calendar).
class TCalendar {
public:
    explicit TCalendar(TdmMainData& dm)
        : m_dm(dm) {}

    // Whether the date is a holiday; shorteningHours gets how much shorter
    // the working day before it is.
    bool IsPyha(double* shorteningHours, const QDate& date);
    // A time of day other than midnight is never a holiday.
    bool IsPyha(double* shorteningHours, const QDateTime& dateTime);
    int GetPyhad(QList<QDate>& dates, const QDate& from, const QDate& to);
    int GetPyhadPerioodis(QList<QDate>& dates, const QDate& end, const QDate& start) {
        return GetPyhad(dates, start, end);
    }
    int getPyhaPaevadeArv(const QDate& end, const QDate& start);
    double GetNormTunnid(const QDate& end, const QDate& start);
    static bool IsNadalavahetus(const QDate& date);
    static QTime GetOhtuAjaAlgus(int jurKood);
    static QTime GetOoAjaAlgus(int jurKood);
    static QTime GetOoAjaLopp(int jurKood);

private:
    TdmMainData& m_dm;
};

} // namespace zq::maindata
