#pragma once

#include "payroll/calc/palgadok_fwd.h"
#include "payroll/calc/palgadok_saatmine.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc_ui/palgadok_valjund.h"
#include "ui/framework/fmmdilistbaas.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QAction;

namespace zq::db {
class DataSet;
class QueryDataSet;
class TEditBtn;
} // namespace zq::db
namespace zq::ui {
class TMySQLDataSetFilter;
}

namespace zq::payroll {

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
    void Refresh() override;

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

    // The list's columns over its dataset, after every open and refresh.
    virtual void setupColumns() = 0;

    // --- the button bar and the document menu -------------------------------
    // "Muuda" opens the document ("Ava"); the list neither adds nor deletes.
    void setUpOpenButton();
    // A button at the end of the button bar running slot through the guard.
    QPushButton* addButton(const char* name, const QString& caption, const QString& hint,
                           std::function<void()> slot);
    // "Ava dokument", the PDF menus (addPdfMenus) and the list's "Konteeri"
    // entry (named konteeriName) in the document menu.
    QAction* addDocumentMenus(const std::function<void(bool koik, bool epost)>& output,
                              const char* konteeriName, std::function<void()> konteeri);
    // The filter controls in this order at the front of the filter panel.
    void placeFilters(std::initializer_list<QWidget*> widgets);

    // --- the filter's conditions -------------------------------------------
    // The dataset's filter begun anew with the conditions of the person (or
    // the person-card class, isik given the database's collation clause,
    // empty before it has one) and of the period typed in the common filters.
    using TIsikuTingimus =
        std::function<TListiTingimus(const QString& text, bool klass, const QString& collate)>;
    zq::ui::TMySQLDataSetFilter& beginFilter(zq::db::QueryDataSet& ds, const TIsikuTingimus& isik,
                                             const std::function<TListiTingimus(const QString&)>& periood);
    static void addCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key, const QString& text,
                             const QString& hint, const TListiTingimus& t);
    // The edit's condition under key when something is typed in it.
    static void addEditCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key,
                                 const zq::db::TEditBtn& edit,
                                 const std::function<TListiTingimus(const QString&)>& condition);
    // A check box's condition, kept as "1" or "0".
    static void addFlagCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key,
                                 const QCheckBox& box, const std::function<TListiTingimus(bool)>& condition);
    // The filter applied, the dataset opened and its columns set; whether
    // the filter took.
    bool finishFilter(zq::ui::TMySQLDataSetFilter& filter, zq::db::QueryDataSet& ds);

    // --- printing, PDF files and mail of the listed documents ---------------
    // How a list's documents go out: the transaction type whose print form
    // they print by, the mail questions, the print data of the kind and the
    // list module's PDF files and mail.
    struct TDokValjundViis {
        std::function<bool(QString& tehLiik)> tehLiik; // false: none set
        QString tehLiikPuudub;                         // the error when none is set
        QString koikEpostiga, yksEpostiga;             // the questions before mail
        QString idVali;                                // the row's document id field
        std::function<std::unique_ptr<TfmPalkBaasPrinterData>()> trykiAndmed;
        std::function<int(zq::db::DataSet&, bool koik, const QString& kataloog, TfmPalkBaasPrinterData&)>
            salvestaPdf;
        std::function<TPalgaDokSaatmine(zq::db::DataSet&, bool koik, TfmPalkBaasPrinterData&)> saadaEpostiga;
    };
    // The current document or every listed one printed (a preview first
    // when the printer asks it), previewed, saved as PDF files or mailed;
    // 1 when something went out, 0 when not.
    int valjasta(TPalgaDokValjund valjund, bool koik, bool epost, int koopiaid, const TDokValjundViis& viis);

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
