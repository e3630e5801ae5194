#pragma once

#include "core/db/datasetmodel.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;
class QPushButton;

namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::warehouse::print {

// "Hinnakirjad": the price-list heads for reading, by the end of their use
// (the latest first, an open end counting as today), then by name. It opens
// a list's contents, prints a list through a price-list form and serves as
// the price-list picker (HK_ID and NIMI).
class TfmHinnakirjadBaasList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHinnakirjadBaasList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           bool browse, int mode);
    ~TfmHinnakirjadBaasList() override;

    // The program-wide "Peida tühjad read" of price-list printing; unset:
    // this window's own.
    bool* PeidaTyhjadRead = nullptr;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void DBGrid1DblClick() override;
    // The picker's start: the typed name searched, the cursor on hkId.
    void SetPickStart(const QString& text, int hkId);

protected:
    zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad() { return m_hinnakirjad; }
    virtual zq::db::FieldCaptions gridColumns() const;

private:
    void btReadClick();
    void btPrintHinnakiriClick();
    // Opens the current list's contents window (prices by item); the
    // contents window is wired here at merge.
    void openHinnakiriSisu();
    QLineEdit* edNimi = nullptr;
    QLineEdit* edValuuta = nullptr;
    QPushButton* btRead = nullptr;
    bool m_peidaTyhjad = false;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
};

// "Hinnakirjade seaded": the heads maintained: added, changed and deleted
// through the design window, recalculated, copied and replaced.
class TfmHinnakirjaKujunduseList : public TfmHinnakirjadBaasList {
    Q_OBJECT
public:
    TfmHinnakirjaKujunduseList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               bool browse, int mode);

    void SetupEditButtons() override;
    zq::ui::TFormClass GetEditFormClass() override;

protected:
    zq::db::FieldCaptions gridColumns() const override;

private:
    void btArvutaClick();
    void btKoopiaClick();
    void btMaaraAsendusHkClick();
    // The design window of a head (its rules); wired here at merge.
    zq::ui::TFormClass kujundusFormClass();
    QPushButton* btArvuta = nullptr;
    QPushButton* btKoopia = nullptr;
    QPushButton* btMaaraAsendusHk = nullptr;
};

// Opens the heads from the main menu in the base-data transaction:
// "Hinnakirjad" read-only, "Hinnakirjade seaded" in the given mode.
void showHinnakirjad(zq::ui::TWindowServices& services, bool& peidaTyhjad);
void showHinnakirjadeSeaded(zq::ui::TWindowServices& services, int mode, bool& peidaTyhjad);

// Installs "Hinnakirjad" as the price-list picker (ChooseHinnakiri, kind 16);
// listMode gives the list's mode at the time of the pick.
void installHinnakiriPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                            std::function<int()> listMode);

} // namespace zq::warehouse::print
