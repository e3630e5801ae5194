#pragma once

#include "registers/persons/isikukaardid.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::persons {

// "Lisa" of the person pick list: a new card starting with the typed name.
class TUusIsikuKaart {
public:
    virtual ~TUusIsikuKaart() = default;
    virtual void UusKaart(const QString& eesnimi) = 0;
};

// "Isikukaardid": the person pick list. The ID takes search criteria, the
// name any part of the first or last name (bound, never spliced into the
// statement); "Näita ainult kehtivad" and "Näita töölt lahkunuid" narrow
// the cards. The list only chooses: no row is added, changed or deleted
// here. Several rows may be chosen at once; ResultKeys holds them all,
// ResultKey the current one.
class TfmIsikuKaardidList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // The finance program's list (palgaProgramm false) has no pay-package,
    // work-schedule or class filter; uusKaart makes "Lisa" (the list closes),
    // none: no "Lisa".
    TfmIsikuKaardidList(zq::ui::TWindowServices& services, QWidget* owner, TdmIsikuKaardid& isikuKaardid,
                        int mode, bool browse, zq::db::Transaction* transaction, bool palgaProgramm = true,
                        TUusIsikuKaart* uusKaart = nullptr);
    ~TfmIsikuKaardidList() override;

    // The chosen rows' results (besides ResultKey and ResultName).
    QStringList ResultKeys;
    int ResultVersioon = 0;
    QDate ResultToosuheAlates;
    QDate ResultToosuhteLopp;
    QString ResultObjklKood;
    QString ResultProjektId;
    QString ResultLepingId;
    // Only for an employment that ended.
    QString ResultTlLopetLiikKood;
    QString ResultTlLopetLiikNimi;
    // The broker's pick: "&OK" as the button, and a typed text searched by
    // ID (digits only, or forced) or else by name, among all valid cards.
    void OtsiTekstiga(const QString& text, bool koodina);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void SetupEditButtons() override;
    void AddRecord() override;
    void ClearSearch() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;

private:
    QLineEdit* edNr = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QCheckBox* cbNaitaTooltLahkunud = nullptr;
    QCheckBox* cbPalgaPakettPuudub = nullptr;
    QCheckBox* cbTooGraafikPuudub = nullptr;
    QLineEdit* edIsikuKlassFilt = nullptr;
    bool m_palk = true;

    QLineEdit* addEdit(const QString& name, const QString& label);
    QCheckBox* addCheck(const QString& name, const QString& caption);

    TdmIsikuKaardid& m_isikuKaardid;
    TUusIsikuKaart* m_uusKaart;
    std::unique_ptr<zq::db::QueryDataSet> m_quValik;
};

// Installs the person pick list as the broker's person picker: the list in
// the mode listMode gives (the user's reader flag), on the caller's
// transaction, searching the typed text at once. The chosen card's version
// goes to the request's context text when one is given.
// uusKaart (when given) is the list's "Lisa".
void installIsikuKaartPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                             TdmIsikuKaardid& isikuKaardid, std::function<int()> listMode,
                             std::function<void(const QString& eesnimi)> uusKaart = {});

} // namespace zq::persons
