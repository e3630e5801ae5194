#pragma once

#include "core/db/decimal.h"
#include "payroll/calc/palgadok_fwd.h"
#include "payroll/calc/palgadok_ldok.h"
#include "payroll/calc_ui/palgadok_valjund.h"

#include "ui/framework/fmmdibaasl.h"

#include <QDate>

#include <memory>
#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

// The window of one of the payroll's versioned documents (a calculation
// card, a payroll order) on the versioned-document base: what both share.
// The head bar (state, author, history and confirm), the life-cycle steps
// around the base's (a confirmed document is not edited, a save first
// posts the head edits through the head rules and then tells the lists),
// the confirmed state 15 that the base sees as a saved one, and the output
// by the document's transaction type. A window of one kind fills in its
// document's parts below.
class TfmPalgaDokAken : public zq::ui::TfmMDIBaasL {
    Q_OBJECT
public:
    // The state a confirmed document shows; the base knows no such state.
    static constexpr int KinnitatudState = TdmPalgaDokLBaas::KinnitatudState;

    ~TfmPalgaDokAken() override;

    bool StartEdit() override;
    bool SaveDocument() override;
    bool DeleteOrRestore(bool restore) override;
    // The confirmed state's buttons; a window adds its own after these.
    void UpdateButtons() override;
    void Print(int count) override;
    void Preview() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;
    QString GetEmailAadress(int index) override;
    QString GetDefaultFileName(const QString& extension) override;
    QString GetExportFileName() const override { return QStringLiteral("Palk"); }

    // Confirms a saved document or takes a confirmed one's confirmation off.
    void btKinnitaClick();
    // The window of another version of the document.
    virtual void btAjaluguClick() = 0;
    // The page shown changed: the window fills it.
    virtual void PageControl1Change() = 0;

protected:
    // Builds the head bar; the window's own content comes after it.
    TfmPalgaDokAken(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                    dokseaded::TPalgaDokSeaded& dokSeaded, bool uus, QWidget* owner);

    // The window's parts built (its head, its pages, its menu) with the
    // delete button shown, and the document opened: the last step of a
    // window's constructor.
    void valmistaJaAva();

    // --- the document's own parts ---------------------------------------------
    virtual void buildHead() = 0;
    virtual void buildPages() = 0;
    virtual void buildMenu() = 0;
    // The stored document's id (0 or less before its first save).
    virtual int dokumendiId() const = 0;
    virtual void naitaPais() = 0;
    virtual void naitaRead() = 0;
    // The head's edits into the document module.
    virtual void loePais() = 0;
    // The head's edits posted through the module's head rules.
    virtual void postitaPaisEnneSalvestust() = 0;
    // The document confirmed (true) or its confirmation taken off.
    virtual void kinnita(bool kinnitatud) = 0;
    // The lists and other windows told of a change.
    virtual void teataMuutusest() = 0;
    // A cell of the rows grid typed in.
    virtual void reaMuutus(int row, int column) = 0;
    // The print data of the document's kind, and its file name from the
    // company's document settings.
    virtual std::unique_ptr<TfmPalkBaasPrinterData> trykiAndmed() const = 0;
    virtual void failiNimi(const zq::db::DataSet& pais, const QString& laiend, QString& nimi) = 0;

    bool muudetav() const;
    bool kinnitatud() const { return int(FState) == KinnitatudState; }
    // The state's name as the head bar shows it.
    QString seisuNimi() const;
    // The author and the time of the document on the head bar.
    void naitaKoostatud(const QString& madeBy, const QDateTime& made);
    // Where the window's content goes: above the button bar, in place of the
    // base's stretch, so that the pages take the window's height.
    int sisuKoht();
    // The pages (PageControl1) put in their place; the page changes and the
    // rows grid's (ReadDBGrid) typed cells go to the window.
    void paigutaLehed();
    // Asks whether the current row of the document goes.
    bool kusiReaKustutamine();
    int valjasta(TPalgaDokValjund kind, int copies, const QString& file);

    // A date in the user's short format, empty for none.
    static QString kuupaev(const QDate& d);
    // The edit's date in the user's short format; none for an empty edit.
    // Throws the user's message for a text that is no date.
    static QDate loeKuupaev(const QLineEdit& ed);
    // An amount as the documents show it: two decimals, the user's separator.
    static QString summa(const std::optional<zq::Decimal>& d);
    // A cell typed in (muudetav), picked only (valik: not typed, not
    // greyed), or read-only on the grey of the button face.
    static QTableWidgetItem* lahter(const QString& text, bool muudetav, bool number = false,
                                    bool valik = false);
    // A grid of whole rows, one chosen at a time.
    static QTableWidget* ruudustik(QWidget* owner, const char* name, const QStringList& pealkirjad);

    TdmTooPalkFirma& m_palk;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;

    QPushButton* btAjalugu = nullptr;
    QPushButton* btKinnita = nullptr;
    QLabel* lblSeisund = nullptr;
    QLabel* lblKoostatud = nullptr;
    // The state's line of the button bar: a window adds its own texts there.
    QHBoxLayout* m_seisuRida = nullptr;
    // The document menu's confirm entry: each window puts it in its place.
    QAction* mnuKinnita = nullptr;
    // The document's pages and its rows, made by the window.
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* ReadDBGrid = nullptr;
};

} // namespace zq::payroll
