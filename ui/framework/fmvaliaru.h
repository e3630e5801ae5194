#pragma once

#include "ui/framework/description_choosers_sql.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QList>

#include <optional>

class QLabel;
class QLineEdit;

namespace zq::db {
class DataSource;
}

namespace zq::ui {

// The report picker ("Vali aruanne"): a register list over a description
// table of one database, searched by name (or title) and by content, that
// can also add a new empty description and hand back its key. The caller
// gives the data source whose query dataset lists the table, and reads
// ChosenId (and ResultKey, the same key as text) after OK. Nothing of the
// search persists between runs.
class TfmValiAru : public TfmListTransBaas {
    Q_OBJECT
public:
    TfmValiAru(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
               zq::db::Transaction* transaction, bool browse);
    // The finance program's picker with the chart kind column and filter.
    TfmValiAru(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
               zq::db::Transaction* transaction, bool browse, const QString& chartKind);

    int ChosenId = 0;
    bool ShowChartColumn = false;
    QString ChartKind;

    void SetResult() override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    void AddRecord() override;
    int ShowEditForm() override { return QDialog::Accepted; }
    void BuildSelectSQL(QStringList& lines) override;
    void DBGrid1DblClick() override { AcceptChoice(); }
    void AfterQueryOpen() override;
    // Only "Lisa" of the edit buttons: the picker neither changes nor deletes.
    void SetupEditButtons() override;

protected:
    QLabel* Label1 = nullptr;
    QLineEdit* edNimi = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edSisu = nullptr;

    // The key field of the listed table.
    virtual QString keyField() const { return QStringLiteral("ARU_ID"); }
    // What a new empty row needs before it is posted.
    virtual void prepareNewRow(zq::db::DataSet& ds);
    // The grid's columns: field, title and layout width (0: the grid's).
    struct Column {
        QString field;
        QString title;
        int width = 0;
    };
    void setColumns(const QList<Column>& columns) { m_columns = columns; }
    ReportPickerSearch search() const;

private:
    void buildSearchPanel();
    QList<Column> m_columns;
};

// Warehouse report descriptions (L_ARU) of one report type.
class TfmValiAruL : public TfmValiAru {
    Q_OBJECT
public:
    TfmValiAruL(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                zq::db::Transaction* transaction, bool browse, int aruTyyp);
    int AruTyyp = 0;
    void BuildSelectSQL(QStringList& lines) override;

protected:
    QString keyField() const override { return QStringLiteral("L_ARU_ID"); }
    void prepareNewRow(zq::db::DataSet& ds) override;
};

// Screen forms (EKRAANIVORMID) of a document class ("Vali ekraanivorm").
class TfmValiEkrVorm : public TfmValiAru {
    Q_OBJECT
public:
    TfmValiEkrVorm(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                   zq::db::Transaction* transaction, bool browse, int dokKlass);
    int DokKlass = 0;
    void BuildSelectSQL(QStringList& lines) override;

protected:
    QString keyField() const override { return QStringLiteral("VORM_ID"); }
    void prepareNewRow(zq::db::DataSet& ds) override;
    virtual bool printForms() const { return false; }
};

// Print forms (TRYKIVORMID) of a document class ("Vali trükivorm").
class TfmValiTrykiVorm : public TfmValiEkrVorm {
    Q_OBJECT
public:
    TfmValiTrykiVorm(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                     zq::db::Transaction* transaction, bool browse, int dokKlass);

protected:
    bool printForms() const override { return true; }
};

// Posting descriptions (KONTEERINGUD) of the database whose data source the
// caller gives ("Vali konteering"): the description editor's "Salvesta
// nimega" chooses the row it overwrites, or adds a fresh one. The list is
// always editable: "Lisa" posts a new row at once and returns it, "Kustuta"
// deletes the current row after the question, "Muuda" has no form to show.
class TfmValiKont : public TfmValiAru {
    Q_OBJECT
public:
    TfmValiKont(TWindowServices& services, QWidget* owner, zq::db::DataSource* dataSource,
                zq::db::Transaction* transaction, bool browse);
    void BuildSelectSQL(QStringList& lines) override;
    void SetupEditButtons() override;

protected:
    QString keyField() const override { return QStringLiteral("KONT_ID"); }
    void prepareNewRow(zq::db::DataSet& ds) override;
};

// The chooser of the screen-form editors' "Salvesta nimega": "Vali
// ekraanivorm" of the document class over the given data source and
// transaction, shown modally; the chosen (or newly added) VORM_ID, nothing
// when the user cancelled or chose no row.
std::optional<int> chooseScreenForm(TWindowServices& services, QWidget* owner, zq::db::DataSource& source,
                                    zq::db::Transaction& transaction, int dokKlass);

// The same for print forms: "Vali trükivorm" of the document class, for the
// designer's saves into a database.
std::optional<int> choosePrintForm(TWindowServices& services, QWidget* owner, zq::db::DataSource& source,
                                   zq::db::Transaction& transaction, int dokKlass);

// The chooser of the posting-description editor's saves into a database:
// "Vali konteering" over the given data source and transaction, searching at
// once, shown modally; the chosen (or newly added) KONT_ID, nothing when the
// user cancelled or chose no row.
std::optional<int> choosePostingDescription(TWindowServices& services, QWidget* owner,
                                            zq::db::DataSource& source, zq::db::Transaction& transaction);

} // namespace zq::ui
