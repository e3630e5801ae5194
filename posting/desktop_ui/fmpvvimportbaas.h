#pragma once

#include "core/db/search_select.h"
#include "ui/framework/fmlisttransbaas.h"

#include "core/db/ui/fielditemdelegate.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::posting {

class TdmPvvImport;
struct TPvvKoguFilter;

// Draws a KANDE_NR cell struck out when the line's entry is missing or
// deleted (KANDE_STATE null or 2); every other cell as the grid does.
class TPvvKoguDelegate : public zq::db::FieldItemDelegate {
    Q_OBJECT
public:
    using FieldItemDelegate::FieldItemDelegate;
    // Whether the cell is drawn struck out.
    bool struckOut(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// "Pangaväljavõtete impordi vahetabel": the staged bank statement lines with
// their statement and import run, found by the typed filters and sorted by a
// chosen column; "&Impordi" stages a statement through a chosen import
// description, and the need markers set the posting or sub-ledger need of
// the current or every shown line. The list never closes by choosing a
// row. Subclasses answer the posting and sub-ledger filters.
class TfmPvvImportBaas : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // The window lists the module's rows on its transaction; all arguments
    // outlive it. mode 1: read-only (no add, change or delete).
    TfmPvvImportBaas(zq::ui::TWindowServices& services, TdmPvvImport& module, zq::ledger::TdmZQMainData& dm,
                     zq::lookup::TdmOtsija& otsija, QWidget* owner = nullptr, int mode = 1);
    ~TfmPvvImportBaas() override;

    void SetResult() override;
    void AcceptChoice() override {}
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QStringLiteral("PVV_IMPORDI_VAHETABEL"); }
    zq::ui::TFormClass GetEditFormClass() override { return {}; }
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers) override;

    // --- the filters the subclasses answer ----------------------------------
    // 0 all, 1 not posted, 2 posted.
    virtual int GetNaitaKonteeritus() { return 0; }
    // 0 all, 1 needed, 2 not needed, 3 not marked.
    virtual int GetVajaKonteerida() { return 0; }
    // 0 all, 1 not written, 2 written.
    virtual int GetNaitaReskonteeritus() { return 0; }
    // 0 all, 1 needed, 2 not needed.
    virtual int GetVajaReskonteerida() { return 0; }
    virtual bool AinultReskontraRead() { return false; }
    // Whether an import is still running; tells the user when asked.
    virtual bool IsImportBusy(bool tell);

    // What the filters and the sort ask for.
    TPvvKoguFilter filter();

    // --- handlers ---------------------------------------------------------
    void edTehinguKuupChange() { MarkSearchChanged(); }
    void edValuutaBtnClick();
    void btImpordiClick();
    void btMargiVajaKonteeridaClick() { margiVajadus(false); }
    void btMargiVajaReskonteeridaClick() { margiVajadus(true); }

    // Whether the company keeps a sub-ledger (its columns are shown);
    // unset: the company's setting, read at every open.
    std::function<bool()> KasutaResk;

protected:
    TdmPvvImport& m_module;
    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    QPushButton* btImpordi = nullptr;

    // The button panel's row, for the buttons of a subclass.
    void addButton(QPushButton* button);

private:
    void buildSearchPanel();
    void fillSortChoice();
    void margiVajadus(bool subLedger);

    QLineEdit *edTehinguKuup = nullptr, *edPvvKuup = nullptr, *edOmaPangakonto = nullptr,
              *edPartner = nullptr, *edDokNr = nullptr, *edSumma = nullptr, *edPartnerPank = nullptr,
              *edKliendiViide = nullptr, *edSelgitus = nullptr, *edValuuta = nullptr,
              *edOperatsioon = nullptr, *edImporditudKuup = nullptr, *edDebKre = nullptr,
              *edBtcDomain = nullptr, *edBtcFamily = nullptr, *edBtcSubfamily = nullptr;
    QToolButton* btValuuta = nullptr;
    QComboBox* cbSorteeri = nullptr;
    // The chosen sort's label as it is saved ("_ORDER_BY"): the choice's
    // items are the shown columns, known only once the list opened.
    QLineEdit* edOrderBy = nullptr;
    zq::db::SearchSelect m_select;
    // The last answers of the need dialog, per need: rows, then value.
    int m_vajaRows[2] = {1, 1}, m_vajaValue[2] = {1, 1};
};

} // namespace zq::posting
