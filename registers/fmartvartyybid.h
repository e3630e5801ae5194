#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}

namespace zq::registers {

class TSharedDataSetKeeper;

// "Artikli lisaomaduste tüübid": the item property types by id and name.
// With a target item (SetSihtArt) and "Näita ainult lubatuid" ticked only
// the types whose uses apply to that item are listed, with their
// "Kohustuslik", and a row without a use of its own is no choice.
class TfmArtVarTyybid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtVarTyybid(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                    zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmArtVarTyybid() override;

    // The chosen type's kind, decimals and unit, besides its id and name.
    int ResultKind = 0;
    int ResultDecimals = 0;
    QString ResultYhik;

    void SetSihtArt(const QString& artId);
    const QString& SihtArt() const { return m_sihtArt; }
    bool TargetFilterOn() const;
    // A typed number goes into "ID:", another text into "&Nimi:"; then the
    // search runs.
    void searchTyped(const QString& text);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void AcceptChoice() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void edKoodChange();

private:
    zq::ledger::artvar::TdmArtVar& m_artVar;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbSihtArtFilt = nullptr;
    QString m_sihtArt;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
};

// Opens the types for maintenance from the menu.
void showArtVarTyybid(zq::ui::TWindowServices& services, int mode);

// Installs the warehouse's pickers of a property type (ChooseArtVarTyyp:
// the request's detail is the row's item, the target of the list; the kind,
// decimals and unit come back in extra1..extra3) and of a type's choice
// value (ChooseArtVarVar: the values of the contextText's type that apply
// to the detail's item, else the card's current item, in the simple pick
// list "Lisaomaduse väärtus").
void installArtVarPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                          std::function<int()> listMode);

} // namespace zq::registers
