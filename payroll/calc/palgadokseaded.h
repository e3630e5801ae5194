#pragma once

#include <QString>

namespace zq::db {
class DataSet;
}

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::payroll::dokseaded {

// The settings of the payroll documents: which transaction type posts a
// calculation card, a payroll order or a vacation-pay provision (the
// company's setup parameters), and how their PDF files are named. It reads
// only the main data module's settings and holds no state of its own.
//
// Made by the program with the company open, beside the payroll module; a
// test makes its own over the demo company.
class TPalgaDokSeaded {
public:
    explicit TPalgaDokSeaded(zq::ledger::TdmZQMainData& dmZQMainData);
    TPalgaDokSeaded(const TPalgaDokSeaded&) = delete;
    TPalgaDokSeaded& operator=(const TPalgaDokSeaded&) = delete;

    enum class TDokLiik : int { PalgaAk = 10, PalgaOrder = 11, PuhkTasuEraldis = 12 };
    // The transaction type of the document kind (a TDokLiik value); false,
    // and the missing parameter named when asked, when it is not set.
    bool GetDokTehLiik(int dokLiik, QString& value, bool naitaTeadet);
    bool GetPalgaAkTehLiik(QString& value, bool naitaTeadet);
    bool GetPalgaOrderTehLiik(QString& value, bool naitaTeadet);
    bool GetPuhkTasuEraldTehLiik(QString& value, bool naitaTeadet);
    // The file name of the current card (order) of the dataset, without the
    // folder and the extension.
    void GetPalgaAkFailiNimi(const zq::db::DataSet& ds, const QString& laiend, QString& nimi);
    void GetPalgaOrderFailiNimi(const zq::db::DataSet& ds, const QString& laiend, QString& nimi);
    // The module's name in the folders of saved documents.
    static void GetMooduliNimi(QString& tekst) { tekst = QStringLiteral("Palk"); }

private:
    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::ledger::TdmZQMainData& m_dm;
};

} // namespace zq::payroll::dokseaded
