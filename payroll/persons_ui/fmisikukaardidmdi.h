#pragma once

#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "ui/framework/fmmdilistbaas.h"

class QCheckBox;
class QLineEdit;

namespace zq::db {
class TEditBtn;
}

namespace zq::payroll {

// "Isikukaardid": the person cards list of the main window. Its filter is
// kept with the list's dataset, so the list opened again in the same run
// shows the filter it had; rows open in the card window, "Lisa" starts a
// new card with the typed name, and the funded-pension check runs over all
// listed persons.
class TfmIsikuKaardidMdi : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmIsikuKaardidMdi(zq::ui::TWindowServices& services, const persons::TIsikuKaartAknaTeenused& teenused,
                       QWidget* owner = nullptr);
    ~TfmIsikuKaardidMdi() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;
    void Kontrolliisikutekogumispensioniinfot1Click();
    void edIsikuKlassFiltChange();

private:
    persons::TIsikuValikuOtsing otsing() const;

    persons::TIsikuKaartAknaTeenused m_teenused;
    QLineEdit* edNr = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QCheckBox* cbNaitaTooltLahkunud = nullptr;
    QCheckBox* cbPalgaPakettPuudub = nullptr;
    QCheckBox* cbTooGraafikPuudub = nullptr;
    zq::db::TEditBtn* edIsikuKlassFilt = nullptr;
};

} // namespace zq::payroll
