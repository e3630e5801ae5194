#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zq::ui {
class TEHTextFileImp;
}

namespace zq::assets {

class TdmPohiVarad;

// One asset row of an import file, as read.
struct TPvImpRida {
    int reaNr = 0;
    QString pohivaragrupp;
    QString nimetus;
    double soetusMaksumus = 0;
    double amortisatsioonAastas = 0;
    QDate soetusaeg;
    double jaakvaartus = 0;
    int allkontoNr = 0;
};

// What an import asks of the program: the file (its dialogs), the acquisition
// transaction type and whether a sub-account exists. The defaults answer as
// a program without them: no type, no sub-account confirmed.
class TPvImportChoices {
public:
    // Given the reader and the folder to start in, true when a file was
    // chosen and the reader set up.
    virtual bool chooseFile(zq::ui::TEHTextFileImp& reader, const QString& dir) = 0;
    // The acquisition transaction type the user picks (the broker's
    // transaction-type picker of usage 1): its code, empty when cancelled.
    virtual QString pickTehLiik() { return {}; }
    // Whether the sub-account exists on the account (the lookup broker's
    // OTSI_ALLKONTO check). Without it a row naming a sub-account is
    // refused: nothing can confirm that the number exists.
    virtual bool allkontoOlemas(const QString& /*kontoNr*/, int /*allkontoNr*/) { return false; }

protected:
    ~TPvImportChoices() = default;
};

// Reads the existing assets of a company from a delimited text file into
// rows and checks them; a derived module checks them against the registers
// and creates the assets. Two layouts are read: the header on the first row
// (plain), or on a later one followed by a row giving the date at which the
// figures hold (dated). Nothing is created while any row has an error.
class TdmPohivaradImpBase {
public:
    // Without choices no file is chosen and the import ends at once.
    explicit TdmPohivaradImpBase(TPvImportChoices* choices);
    virtual ~TdmPohivaradImpBase();
    TdmPohivaradImpBase(const TdmPohivaradImpBase&) = delete;
    TdmPohivaradImpBase& operator=(const TdmPohivaradImpBase&) = delete;

    static QString Caption();

    virtual QString GetImportDir() { return {}; }
    virtual QDate GetModuleStartDate() { return {}; }
    virtual void BeforeImport() {}
    virtual void AfterImport(bool /*ok*/) {}
    virtual bool DoImport() { return false; }
    virtual bool Validate(QStringList* /*errors*/) { return true; }
    virtual void CloseTable() { m_rows.clear(); }

    // The whole run; true when assets were created. Row errors go to errors
    // as "message (#row)".
    bool Import(QStringList* errors);
    // Chooses the file and the reader's settings; false when cancelled.
    bool SelectFile();
    bool AskTransitionDate();
    // Reads the open file into the rows (the first half of Import); false
    // when the import ends here (errors, or the user stopped).
    bool ReadRows(QStringList* errors);

    zq::ui::TEHTextFileImp& TextImp() { return *m_imp; }
    const std::vector<TPvImpRida>& Rows() const { return m_rows; }
    QDate TransitionDate() const { return m_transitionDate; }
    void SetTransitionDate(const QDate& date) { m_transitionDate = date; }
    bool DatedLayout() const { return m_dated; }

protected:
    TPvImportChoices* choices() const { return m_choices; }

    std::vector<TPvImpRida> m_rows;

private:
    void reopen();
    bool IsImportRow() const;
    TPvImpRida readRow(int reaNr);
    void readDateRow();

    TPvImportChoices* m_choices;
    std::unique_ptr<zq::ui::TEHTextFileImp> m_imp;
    QDate m_transitionDate;
    bool m_dated = false;
    bool m_hasMuugiaeg = false;
    bool m_hasAllkonto = false;
};

// The import into the open company: the groups and sub-accounts are
// checked, then each row becomes an asset of one component by its own
// acquisition act dated at the transition date, saved whole.
class TdmPohivaradImp1 : public TdmPohivaradImpBase {
public:
    TdmPohivaradImp1(TdmPohiVarad& pohiVarad, TPvImportChoices* choices);
    ~TdmPohivaradImp1() override;

    QString GetImportDir() override;
    QDate GetModuleStartDate() override;
    bool Validate(QStringList* errors) override;
    bool DoImport() override;

    // Assets created by the last DoImport.
    int Created() const { return m_created; }

private:
    TdmPohiVarad& m_pohiVarad;
    QString m_tehLiik;
    int m_created = 0;
};

} // namespace zq::assets
