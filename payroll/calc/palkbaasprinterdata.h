#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zq::report {
class Report;
class TMyQrPdfExportFilter;
} // namespace zq::report

namespace zq::payroll {

// Where a window prints and previews a payroll document: the printer and
// the preview window need widgets, which the data modules do not have.
class TPalgaDokTrykk {
public:
    virtual void printCopy(zq::report::Report& report) = 0;
    virtual void showPreview(std::shared_ptr<zq::report::Report> report) = 0;

protected:
    ~TPalgaDokTrykk() = default;
};

// The base of the payroll documents' print data: the head query of the
// documents (DOKUMENDI_PAIS, one document by its id or every document of
// a condition), the print form of the document kind's transaction type, and
// print, preview and PDF of one document or of all; the window that runs
// the output gives where it prints and previews.
class TfmPalkBaasPrinterData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    explicit TfmPalkBaasPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmPalkBaasPrinterData() override;

    // Reads the print form of the transaction type (its main form, from the
    // database the type names) and binds it to the module's datasets; false
    // when the type has none or it is empty.
    bool LoeTrykiVorm(const QString& tehLiik);
    bool HasForm() const { return m_report != nullptr; }
    zq::report::Report* Vorm() const { return m_report.get(); }

    // The condition of the head query when no id is given (the list's
    // filter, its values bound); an empty text keeps every document.
    void SetDokumendiPais(const QString& where, const QVariantMap& params = {});

    // Prints the document (0: every document of the head query), 1 to 3
    // copies (less gives 1, more 3); the copies printed.
    int Tryki(int id, int copies, TPalgaDokTrykk& trykk);
    bool Eelvaade(int id, TPalgaDokTrykk& trykk);
    // Renders the document into the filter (a file, or memory for an empty
    // file name); false without a form or without the document.
    bool Ekspordi(int id, zq::report::TMyQrPdfExportFilter& filter);
    // The document as a PDF file; true when the file is there.
    bool SalvestaPdf(int id, const QString& path);

    // The head's statement without a condition; its table is written out
    // (not aliased), so the list's conditions apply to it as they stand.
    virtual QString paisSelect() const = 0;
    // The head's id column.
    virtual QString paisIdVali() const = 0;
    // The order of every document of a condition (" ORDER BY ...").
    virtual QString paisOrder() const { return {}; }

    bool OpenData(int id) override;
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_PAIS"); }
    zq::db::QueryDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::DataSource& dsDOKUMENDI_PAIS() { return *m_dsPais; }

protected:
    // Made by the descendant's constructor, before its linked datasets.
    void definePais();
    // A dataset of the descendant that follows the head (its parameters
    // from DOKUMENDI_PAIS) and opens with it.
    zq::db::QueryDataSet& addLinked(const QString& name, const QString& sql);
    // The head's statement of a document table (written out, not aliased)
    // with its columns (each qualified by the table), the person's name,
    // e-mail and personal code and the pay period's dates and name.
    static QString isikuJaPerioodigaSelect(const QString& tabel, std::initializer_list<const char*> veerud);

private:
    void openLinked();

    std::vector<zq::db::QueryDataSet*> m_linked;
    zq::db::QueryDataSet* m_pais = nullptr;
    zq::db::DataSource* m_dsPais = nullptr;
    QString m_where;
    QVariantMap m_whereParams;
    // The form's sources are the module's: the form goes first.
    std::shared_ptr<zq::report::Report> m_report;
};

// The print data of calculation cards: the card head with the person and
// the period (DOKUMENDI_PAIS), its rows with the pay types' names
// (DOKUMENDI_READ) and its totals per currency (KOKKU).
class TfmPalgaAkPrinterData : public TfmPalkBaasPrinterData {
    Q_OBJECT
public:
    explicit TfmPalgaAkPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmPalgaAkPrinterData() override;

    QString paisSelect() const override;
    QString paisIdVali() const override { return QStringLiteral("PALGA_AK_HEAD.PALGA_AK_HEAD_ID"); }
    QString paisOrder() const override;

    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& KOKKU() { return *m_kokku; }

private:
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::QueryDataSet* m_kokku = nullptr;
};

} // namespace zq::payroll
