#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;
class QToolButton;

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// "Käibemaksu määrad": the company's VAT rates. A rate is never typed in
// here: "&Lisa" copies one from the central set (keeping its id, with its
// sub-region and VAT class), and "Kasuta vaikimisi" makes the current rate
// its country's default (the database clears the one before). The rates are
// neither changed nor deleted in this list.
class TfmKMMaaradList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmKMMaaradList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                    int mode = 0);

    // The country the caller imposes (empty: none).
    QString FixedCountry;
    // The chosen row's code, country, sub-region id and sub-region name.
    QString ResultKood, ResultRiigiKood, ResultSubregionId, ResultSubregionName;

    void SetFixedCountry(const QString& code);
    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    QString GetSaveSection() override { return {}; }
    void AddRecord() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void SetupEditButtons() override;

    // "Kasuta vaikimisi" on the current row.
    void KasutaVaikimisi();
    // The country button: the broker's country picker with the edit's text.
    void btRiigiKoodClick();
    // The search by code, or by name (which then has the focus), of the
    // next query.
    void setSearchCode(const QString& kood);
    void setSearchName(const QString& nimi);

protected:
    virtual QString collate() const;
    zq::ledger::TdmZQMainData& m_dm;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edRiigiKood = nullptr;
    QToolButton* btRiigiKood = nullptr;
    QPushButton* btKasutaVaikimisi = nullptr;

private:
    // The rate's label in the questions: name, country and sub-region.
    QString rateLabel(zq::db::DataSet& ds) const;
};

// "Vali lisamiseks käibemaksumäär": the central set, read-only, to choose
// the rate the company list copies.
class TfmKMMaaradLisamiseksList : public TfmKMMaaradList {
    Q_OBJECT
public:
    TfmKMMaaradLisamiseksList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                              QWidget* owner = nullptr);
    void SetupEditButtons() override;

protected:
    QString collate() const override;
};

// "Käibemaksumäär": the rate, name, code and country of one rate.
class TfmKMMaar : public zq::ui::TfmBaasKoodNimi {
    Q_OBJECT
public:
    TfmKMMaar(QWidget* owner, zq::db::DataSet* dataSet);
    void accept() override;

private:
    QLineEdit* edMaar = nullptr;
    QLineEdit* edRiigiKood = nullptr;
    zq::db::DataSource* m_source = nullptr;
};

// What the VAT-rate picker hands back besides the id.
struct TKMMaarChoice {
    QString kood, nimi, riigiKood, subregionId, subregionName;
};

// The VAT-rate picker: the list with the typed text searched as a code (or,
// for a number without the by-code flag or a code that finds nothing, as a
// name), the cursor on the rate whose code (by code) or id equals the text.
// The chosen KM_ID trimmed, empty when cancelled. With fixCountry the list
// keeps to the choice's country as given.
QString PickKMMaar(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, const QString& text,
                   zq::db::Transaction* trans, bool byCode, TKMMaarChoice& choice, bool fixCountry = false);

// Opens the company's VAT rates for maintenance from the menu.
void showKMMaarad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

// Installs PickKMMaar in the lookup broker (the code in extra1, the country
// in extra2 and the sub-region id in extra3) and the object-classifier
// picker PickObjKl.
void installKMMaarPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
