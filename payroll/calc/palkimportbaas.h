#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace zq::db {
class Query;
class Transaction;
} // namespace zq::db

namespace zq::ui {
class TEHTextFileImp;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// A payroll period an import writes into.
struct TImpordiPeriood {
    int id = 0;
    QString nimi;
    QDate algus, lopp;
};

// What an import run asks of the user; the program's windows answer, tests
// answer as scripted. Each answer may decline.
class TPalkImportValikud {
public:
    virtual ~TPalkImportValikud() = default;
    // An unconfirmed payroll period, the one last chosen offered first.
    virtual std::optional<TImpordiPeriood> ValiPeriood(int viimatiValitud) = 0;
    // The file: the dialog's title and filter and the folder it starts in;
    // empty when declined.
    virtual QString ValiFail(const QString& pealkiri, const QString& filter, const QString& kaust) = 0;
    // The text importer's setup with its field separator set; false when
    // cancelled.
    virtual bool SeadistaImportija(zq::ui::TEHTextFileImp& importija) = 0;
};

// The base of the work-unit imports: one run chooses an unconfirmed payroll
// period and a file, keeps every read and write in its own transaction and
// commits it only when the scheme's reading succeeded, so an import is
// written whole or not at all. Persons and work units are matched by their
// codes in the outside system. A scheme supplies the reading.
class TdmPalkImportBaas {
public:
    // perId: the main window's last chosen period, which a choice updates.
    TdmPalkImportBaas(TdmTooPalkFirma& palk, TPalkImportValikud& valikud, int& perId);
    virtual ~TdmPalkImportBaas();
    TdmPalkImportBaas(const TdmPalkImportBaas&) = delete;
    TdmPalkImportBaas& operator=(const TdmPalkImportBaas&) = delete;

    // One import run; the scheme's result, false when the run did not start.
    // An error of the scheme rolls the run back and goes on to the caller.
    bool Impordi();

    const TImpordiPeriood& Periood() const { return m_periood; }
    bool PaevaKaupa() const { return m_paevaKaupa; }
    const QString& FailiNimi() const { return m_failiNimi; }

protected:
    // Reads the chosen file and writes its rows; true when the run may be
    // committed.
    virtual bool ImpordiAndmed() = 0;
    // Asks the file; true when one was chosen.
    virtual bool ValiFail();

    bool AlustaImport();
    void LopetaImport(bool onnestus);
    bool ValiSisend();
    bool ValiPeriood();
    void UuendaTooYhikud();

    // The card (I_K_ID) of the valid person card with this outside id, 0
    // when none; cached for the run.
    int LeiaIsikExtId(const QString& extId);
    // The work unit and its holiday replacement of an outside code.
    bool LeiaTooYhikExtKood(const QString& extKood, QString& kood, QString& koodRp);
    // Removes the period's rows of earlier imports; true when there were.
    bool KustutaEelmineImport();
    void LisaTehtudTooYhik(const QString& kood, int iKId, double kogus, const QString& selgitus,
                           const QDate& eriAlgus, const QDate& eriLopp, const QString& objklKood,
                           int projektId, int lepingId);

    TdmTooPalkFirma& palk() const { return m_palk; }
    TPalkImportValikud& valikud() const { return m_valikud; }

    QString DialogTitle;

private:
    TdmTooPalkFirma& m_palk;
    TPalkImportValikud& m_valikud;
    int& m_mainPerId;
    std::unique_ptr<zq::db::Transaction> trImport;
    std::unique_ptr<zq::db::Query> sqlLisaTehtudTooYhik;
    TImpordiPeriood m_periood;
    int m_sessioon = 0; // 1 during a run: the mark of every imported row
    bool m_paevaKaupa = false;
    bool m_muudetud = false;
    QString m_failiNimi;
    QHash<QString, int> m_isikud;
};

} // namespace zq::payroll
