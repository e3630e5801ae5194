#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QMenu;

namespace zq::db {
class DataSet;
class TEditBtn;
} // namespace zq::db
namespace zq::ui {
class TMySQLDataSetFilter;
}

namespace zq::payroll {

class TdmTooPalkFirma;
namespace dokseaded {
class TPalgaDokSeaded;
}
namespace epost {
class TPalgaEpost;
}

// What the payroll's document lists (the calculation cards and the payroll
// orders) share: the filter by a person or a person-card class, the pay
// period and the pay type, "Ainult kehtivad", the menus of PDF files and
// mail, and the questions asked before documents go out.
class TfmPalgaDokList : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    zq::db::DataSet* GetGridDataSet() const;
    // Whether the person filter names a person-card class, not a person.
    bool KlassiFilter() const;
    void cbIsikKlassTyypFiltChange();

    // The keys the lists keep these filters' atoms under.
    static const QString kIsik, kKlass, kPeriood, kTasuLiik, kAinultKehtivad;

protected:
    TfmPalgaDokList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                    dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost, QWidget* owner);

    // The person-or-class chooser and the person, period and pay-type edits
    // in the filter panel; the list places them among its own.
    void buildCommonFilters();
    // "Ainult kehtivad", checked (made where the list's keyboard order wants it).
    void addAinultKehtivad();
    // A filter edit whose button picks from the list of kind tag.
    zq::db::TEditBtn* addFilterEdit(const char* name, int tag);
    // The atoms of these filters the dataset's filter kept, into the edits.
    void restoreCommonFilters(zq::ui::TMySQLDataSetFilter& filter);
    // "Salvesta PDF" and "Saada PDF e-postiga" in the document menu, each
    // with "Aktiivne dokument" and "Kõik dokumendid"; output(all, mail).
    void addPdfMenus(const std::function<void(bool koik, bool epost)>& output);
    // Before documents go out: to mail, the question (allText for every
    // document shown, oneText for the current) and the user's mail server;
    // to PDF files, their folder into folder. False: the user stopped.
    bool askOutput(bool pdf, bool koik, bool epost, const QString& allText, const QString& oneText,
                   QString& folder);

    TdmTooPalkFirma& m_palk;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;
    epost::TPalgaEpost& m_epost;
    QComboBox* cbIsikKlassTyypFilt = nullptr;
    zq::db::TEditBtn* edIsikKlassifFilt = nullptr;
    zq::db::TEditBtn* edPalgaPerFilt = nullptr;
    zq::db::TEditBtn* edTasuLiikFilt = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QMenu* mnuSalvestaPdf = nullptr;
    QMenu* mnuSaadaPdfEMail = nullptr;
};

} // namespace zq::payroll
