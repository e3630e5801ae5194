#pragma once

#include "ui/printforms/printformeditor.h"

#include <QString>

#include <memory>

class QMenu;
class QWidget;

namespace zq::db {
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::designer {
class TReportDesignerForm_e_cpp;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The print forms of "Süsteem" › "Muud trükivormid" (the administrator
// role's): the designer of a document class with its print data, opened on a
// stored form of the company store or the central store, on a file, or on a
// new form; and the designer the transaction-types window opens on a stored
// form. A form saved into a database has the main window read its document
// types again.
class TTrykivormidCommands : private zq::printforms::PrintFormDokTypes {
public:
    explicit TTrykivormidCommands(TMainLaduWindow& main);
    ~TTrykivormidCommands();
    TTrykivormidCommands(const TTrykivormidCommands&) = delete;
    TTrykivormidCommands& operator=(const TTrykivormidCommands&) = delete;

    // "Muud trükivormid" with a submenu per designed class.
    void addTrykivormCommands(QMenu* systeem);

    // The designer on the stored form VORM_ID of the class: source 1 the
    // central store, any other the company store. Classes without print
    // data here open nothing.
    void EditTrykivorm(int source, int vormId, int dokKlass);
    static bool HasTrykivormDesigner(int dokKlass);
    // A designer with the class's print data, not yet shown; null for a
    // class without print data.
    zq::designer::TReportDesignerForm_e_cpp* CreateTrykivormDesigner(int dokKlass, bool expert);
    QWidget* OpenTrykivormDesigner(int dokKlass, zq::db::QueryDataSet& query, int formId,
                                   const QString& firKood);
    QWidget* ChooseAndOpenTrykivorm(int dokKlass, zq::db::QueryDataSet& query, zq::db::DataSource& source,
                                    zq::db::Transaction& tr, bool companyStore, bool readOnly);
    QWidget* OpenTrykivormFromFile(int dokKlass);
    zq::printforms::PrintFormEditorServices& PrintFormServices();
    void mnuLDokVormAvaFirmaBaasistClick();
    void mnuLDokVormAvaKeskbaasistClick();
    void mnuLDokVormAvaFailistClick();
    void mnuLabelVormAvaFirmaBaasistClick();
    void mnuLabelVormAvaKeskbaasistClick();
    void mnuLabelVormAvaFailistClick();

private:
    // A print form saved into a database: cached forms are read again.
    void refreshDokTypes() override;
    void addLabelFormCommands(QMenu* muud);
    // The price-list, special-price, reminder-letter and Intrastat forms.
    void addPriceFormCommands(QMenu* muud);
    QWidget* showDesigner(zq::designer::TReportDesignerForm_e_cpp* designer);

    TMainLaduWindow& m_main;
    std::unique_ptr<zq::printforms::PrintFormEditorServices> m_printFormServices;
};

} // namespace zq::warehouse::shell
