#pragma once

#include "registers/artikkel_page.h"

namespace zq::ledger::artdetails {
class TdmArtDetails;
}

namespace zq::registers {

class TArtikkelCardHooks;

// "&Laokohad": where the item lies in the own warehouses, one main place
// per warehouse (the database keeps that; the list is re-read after a
// save).
class TArtikkelLaokohadPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    // hooks: the workstation's default warehouse; none: no default.
    TArtikkelLaokohadPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                          TArtikkelCardHooks* hooks = nullptr, QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    // The workstation's default warehouse of the preferences ("Töökoha
    // vaikimisi ladu:"), the search text of "Lisa"; empty without hooks.
    QString defaultLadu() const;

    // "Lisa": the warehouse is chosen first; the new row is the main place
    // there when the warehouse has none yet, and the cursor goes to the
    // place column. The navigator's own insert never runs.
    void dbnArtLaoKohad1BeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    // "Ladu" chooses the warehouse; "Asukoht laos" the place through the
    // stock-location register's picker when the program has it (otherwise
    // the place is typed).
    void ArtLaoKohadGridEditButtonClick(const QString& field);

    // The message when the program has no stock-location picker.
    static QString noPickerMessage();

private:
    zq::ledger::artdetails::TdmArtDetails& m_details;
    TArtikkelCardHooks* m_hooks;
    bool chooseLadu(QString& id, QString& nimi);
    QTableView* ArtLaoKohadGrid = nullptr;
    zq::db::THDBNavigator* dbnArtLaoKohad1 = nullptr;
    zq::db::THDBNavigator* dbnArtLaoKohad2 = nullptr;
};

} // namespace zq::registers
