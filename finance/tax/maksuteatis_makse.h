#pragma once

#include "core/db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::db {
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

class TdmMaksuTeatised;

// What a payment order of a notice line proposes: the amount to pay, the
// payee, its deadline as the value date, the reference and explanation.
struct TMaksuTeatisMakseEttepanek {
    zq::Decimal summa;
    QString saajaNimi;
    QDate vaartusPaev;
    QString viitenumber;
    QString selgitus;
};

// The current payee row when payees are shown, else the current group row.
TMaksuTeatisMakseEttepanek MakseEttepanek(TdmMaksuTeatised& teatis);

// The values of the payment dialog when the user saves.
struct TMaksuTeatisMakseAndmed {
    int omaPkontoId = 0;
    int formaadiPositsioon = -1; // the selected entry of the format list
    QString summaText;
    QString valuuta;
    int saajaKontoId = 0; // ID of the collector account
    QString vaartusPaevText;
    QString saajaNimi;
    QString selgitus;
    QString viitenumber;
};

// The outcome of a save as the dialog shows it.
struct TMaksuTeatisMakseTulemus {
    bool salvestatud = false;
    bool katkestatud = false; // the document number was not confirmed
    QString teade;
    QString failiNimi;
};

// One credit transfer to a tax collector written as the bank's payment file
// from a notice line: the company's own accounts that may be shown on
// invoices, the formats of the chosen account's bank, the checks of the
// values and the document number from "MK_EXP_VM_DOK_NR_GEN", given back
// when the file fails.
class TdmMaksuTeatisMakse {
public:
    // saajaKontod: the report's collector accounts (MAKSUKOGUJA_PANGAKONTOD).
    TdmMaksuTeatisMakse(zq::ledger::TdmZQMainData& mainData, zq::db::MemDataSet& saajaKontod);
    ~TdmMaksuTeatisMakse();
    TdmMaksuTeatisMakse(const TdmMaksuTeatisMakse&) = delete;
    TdmMaksuTeatisMakse& operator=(const TdmMaksuTeatisMakse&) = delete;

    zq::db::MemDataSet& quFirPangaKontodLU() { return *m_kontod; }
    zq::db::MemDataSet& saajaKontod() { return m_saajaKontod; }

    // The account proposed at the start: the one main account, else the only
    // account, else none (0).
    int AlgneOmaKonto();
    // The own account's bank code (0 when its PANGA_KOOD is no number); the
    // id when it is found, else 0.
    int GetOmaPangaKonto(int pkontoId, int& pangaKood);
    // The format names of the account's bank, its default first; empty for 0.
    QStringList Formaadid(int pkontoId);
    // The collector account at the same bank (same BIC) as the own account.
    int SamaPangaSaajaKonto(int pkontoId);
    // PKONTO_NIMI of the own account.
    QString OmaKontoNimi(int pkontoId);

    TMaksuTeatisMakseTulemus Salvesta(const TMaksuTeatisMakseAndmed& andmed);

private:
    void loadAccounts();
    int ownRow(int pkontoId);

    zq::ledger::TdmZQMainData& m_dm;
    zq::db::MemDataSet& m_saajaKontod;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::MemDataSet> m_kontod;
};

} // namespace zq::tax
