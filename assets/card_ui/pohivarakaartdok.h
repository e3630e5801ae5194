#pragma once

#include "ui/framework/lbaasdata.h"

#include <memory>

namespace zq::assets {

class TdmPohiVaraKaart;

// The asset card as the document window's state machine drives it: the card
// module keeps the asset and its components; this module answers the
// window's protocol with them. Cards are only opened for existing assets.
class TdmPohiVaraKaartDok : public zq::ui::TdmLBaasData {
    Q_OBJECT
public:
    explicit TdmPohiVaraKaartDok(std::unique_ptr<TdmPohiVaraKaart> kaart, QObject* owner = nullptr);
    ~TdmPohiVaraKaartDok() override;

    TdmPohiVaraKaart& Kaart() const { return *m_kaart; }
    void SetPvId(int pvId) { m_pvId = pvId; }

    zq::ui::TLDokState GetState() override;
    bool Open(bool isNew) override;
    bool StartEdit() override;
    bool Save() override;
    bool Cancel() override;
    // Deletes the asset (refused while an act names it); no restore.
    bool DeleteRestore(bool restore) override;

private:
    std::unique_ptr<TdmPohiVaraKaart> m_kaart;
    int m_pvId = 0;
};

} // namespace zq::assets
