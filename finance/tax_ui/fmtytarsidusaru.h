#pragma once

#include "ui/framework/fmlihtarubaas.h"

#include <memory>

namespace zq::statements {
class TKujuAruSession;
}

namespace zq::tax {

class TdmTytarSidusAru;

// The subsidiaries or associates annex in a grid under its parameter lines.
// The grid may be typed into: a movement typed in stays in memory and the
// row's end balance follows when the row is posted; "Värskenda" computes the
// table again. The window owns its module from SetAruanne on and frees it
// when it closes; it keeps the statement session the module reads through.
class TfmTytarSidusAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmTytarSidusAru(zq::ui::TWindowServices& services, const QString& aruKind, const QString& caption,
                     QWidget* owner = nullptr);
    ~TfmTytarSidusAru() override;

    void SetAruanne(std::unique_ptr<TdmTytarSidusAru> aruanne);
    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    zq::db::DataSet* GetReportQuery() override;

    TdmTytarSidusAru* aruanne() const { return m_aruanne.get(); }
    void keepSession(std::shared_ptr<zq::statements::TKujuAruSession> session) {
        m_session = std::move(session);
    }

protected:
    void FormClose() override;

private:
    std::shared_ptr<zq::statements::TKujuAruSession> m_session;
    std::unique_ptr<TdmTytarSidusAru> m_aruanne;
};

} // namespace zq::tax
