#pragma once

#include "payroll/calc/isikukaardidata.h"

#include <QDate>
#include <QString>

namespace zq::db {
class Transaction;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::payroll::isikuandmed {

// The person attributes and income-tax rates that payroll formulas name,
// read from the person card tables into the caller's TIsikuKaardiData. The
// payroll module owns it and lends it its own long-lived transaction, so
// that the reads see what the module's lists see and start no transaction
// of their own.
//
// Each function takes the caller's record, forgets it when it holds another
// person, and reads only the part it needs (see TIsikuKaardiData).
class TIsikuAndmed {
public:
    TIsikuAndmed(zq::maindata::TdmMainData& mainData, zq::db::Transaction& tr);
    TIsikuAndmed(const TIsikuAndmed&) = delete;
    TIsikuAndmed& operator=(const TIsikuAndmed&) = delete;

    static bool KogumPensionKehtib(const TIsikuKaardiData& data, const QDate& date);
    int IsikulKogumPension(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikulKogumPensAvald2010(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikulKogumPensAvald2014_2017(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikulKogumPensAvald2020(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikOnPensionar(int iKId, TIsikuKaardiData& data, const QDate& date);
    double GetToovoimetusPensOsa(int iKId, TIsikuKaardiData& data, const QDate& algus, const QDate& lopp);
    int GetIsikSeosLiik(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikOnResident(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikOnTookohtRiigis(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikOnJuhatuseLiige(int iKId, TIsikuKaardiData& data, const QDate& date);
    int IsikOnNoukoguLiige(int iKId, TIsikuKaardiData& data, const QDate& date);
    double GetIsikuOsaluseMaar(int iKId, TIsikuKaardiData& data, const QDate& date);
    int GetIsikuVanus(int iKId, TIsikuKaardiData& data, const QDate& date);
    double GetIsikuTooajaMaar(int iKId, TIsikuKaardiData& data, const QDate& date);
    QString GetIsikuA1E101RiigiKood(int iKId, TIsikuKaardiData& data, const QDate& date);
    // 1 when the certificate country is set and is not the company's own.
    int IsikuA1E101Valisriigist(int iKId, TIsikuKaardiData& data, const QDate& date);
    // "ISIKU_TM_MAAR_n" / "ISIKU_TM_PIIR_n" by their number text: known only
    // outside Estonia and for 1 to 4 (leitud false otherwise).
    double GetIsikuTmMaar(int iKId, TIsikuKaardiData& data, const QString& nr, const QDate& date,
                          bool& leitud);
    double GetIsikuTmPiir(int iKId, TIsikuKaardiData& data, const QString& nr, const QDate& date,
                          bool& leitud);
    QDate GetTmPiiriAlgus(int iKId, TIsikuKaardiData& data, const QDate& date);
    QString GetIsikuObjklKood(int iKId, TIsikuKaardiData& data);
    QString GetIsikuObjklKood2(int iKId, TIsikuKaardiData& data);
    QString GetIsikuObjklKood3(int iKId, TIsikuKaardiData& data);
    QString GetIsikuProjektId(int iKId, TIsikuKaardiData& data);
    QString GetIsikuLepingId(int iKId, TIsikuKaardiData& data);
    void LoeIsikuKaardiAndmed(int iKId, TIsikuKaardiData& data);
    void LoeKehtivadIsikuAndmed(int iKId, TIsikuKaardiData& data, const QDate& date);
    void LoeIsikuTmMaarad(int iKId, TIsikuKaardiData& data, const QDate& date);
    // The numeric and text formula variables of the person by name; false
    // for a name they do not answer. startDate is the document's start (for
    // the part-time rate), perAlgus/perLopp its period (incapacity share).
    bool GetIsikuMuutuja(const QString& name, int iKId, TIsikuKaardiData& data, const QDate& date,
                         const QDate& startDate, const QDate& perAlgus, const QDate& perLopp, double& value);
    bool GetIsikuTekstMuutuja(const QString& name, int iKId, TIsikuKaardiData& data, const QDate& date,
                              QString& value);

private:
    void kasIsik(int iKId, TIsikuKaardiData& data);
    void kehtivadKuupaeval(int iKId, TIsikuKaardiData& data, const QDate& date);
    void tmMaaradKuupaeval(int iKId, TIsikuKaardiData& data, const QDate& date);
    // The income-tax steps are known only outside Estonia.
    bool eestis() const;

    zq::maindata::TdmMainData& m_dm;
    zq::db::Transaction& m_tr;
};

} // namespace zq::payroll::isikuandmed
