#pragma once

#include "registers/fmpartnerbaas.h"

class QComboBox;

namespace zq::registers {

// The compact finance partner form over the finance partner list's dataset:
// the header data, the person data and a few settings on one page.
class TfmPartnerFin : public TfmPartnerBaas {
    Q_OBJECT
public:
    TfmPartnerFin(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet, bool insert);
    ~TfmPartnerFin() override;

    void btPangaKontodClick();

private:
    QLineEdit* dbedNIMI = nullptr;
    QLineEdit* dbedREGNR = nullptr;
    zq::db::TDBEditBtn* dbedRIIGI_KOOD = nullptr;
    QLineEdit* dbedKMREGNR = nullptr;
    zq::db::TDBEditBtn* dbedAADR = nullptr;
    zq::db::TDBEditBtn* dbedPOSTAADR = nullptr;
    zq::db::TDBEditBtn* dbedR_TEH_PART_KOOD = nullptr;
    zq::db::TDBEditBtn* dbedEMTAK_KOOD = nullptr;
    QComboBox* dblcbAGENT_ID = nullptr;
    QComboBox* dbcbKASUTA_TEIST_KEELT = nullptr;
    QPushButton* btPangaKontod = nullptr;
    QPushButton* btPartneriKontaktid = nullptr;

    void buildLayout();
    std::unique_ptr<zq::db::DataSource> m_agentSource;
};

} // namespace zq::registers
