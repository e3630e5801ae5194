#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <memory>

class QLabel;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
} // namespace zq::db

namespace zq::statements {
class TKujuAruSession;
}

namespace zq::tax {

class TdmMyygiTuluAru;

// "Müügitulu": the four tables of the sales-revenue annex one below the
// other (EU countries, countries outside the EU, activities, EMTAK codes),
// each under a heading with its report- and comparison-period totals. The
// window owns its module from SetAruanne on and frees it when it closes.
class TfmMyygiTuluAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmMyygiTuluAru(zq::ui::TWindowServices& services, const QString& aruTyyp, const QString& caption,
                    QWidget* owner = nullptr);
    ~TfmMyygiTuluAru() override;

    void SetAruanne(TdmMyygiTuluAru* aruanne);
    // The statement session whose value cache the module registers with on
    // "Värskenda": the window keeps it as long as it keeps the module.
    void keepSession(std::shared_ptr<zq::statements::TKujuAruSession> session) {
        m_session = std::move(session);
    }
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::db::DataSet* GetReportQuery() override;

    TdmMyygiTuluAru* aruanne() const { return m_aruanne.get(); }
    const QString& aruTyyp() const { return m_aruTyyp; }

protected:
    void FormClose() override;

private:
    struct Part {
        QLabel* kokkuAP = nullptr;
        QLabel* kokkuVP = nullptr;
        QTableView* grid = nullptr;
        zq::db::DataSource* source = nullptr;
        zq::db::DataSetModel* model = nullptr;
    };
    Part addPart(QSplitter* parts, const QString& heading, const QString& totalsName, QTableView* grid,
                 zq::db::DataSource* source);
    void unbind();

    QSplitter* splParts = nullptr;
    Part m_parts[4];
    zq::db::DataSource* dsAruanne2 = nullptr;
    zq::db::DataSource* dsAruanne3 = nullptr;
    zq::db::DataSource* dsAruanne4 = nullptr;
    QString m_aruTyyp;
    // Declared before the module, so the module goes first.
    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    std::unique_ptr<TdmMyygiTuluAru> m_aruanne;
};

} // namespace zq::tax
