#pragma once

#include "assets/data/dmpvakt.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace zq::assets {

class TdmPohiVarad;

// A component as the card shows it: its identity and dimensions as stored,
// its figures from the acts (PV_KOMP_SUMMAD) by column name.
struct TPvKomponent {
    int id = 0;
    QString pvkNimi;
    QString pvkNimi2;
    QVariantMap sums;
};

// One fixed asset with its components for the asset card: opened, edited
// and saved (its classification and posting overrides; the figures come
// from its acts), deleted while no act names it, and the transaction type
// an act of a kind takes on it.
class TdmPohiVaraKaart {
public:
    explicit TdmPohiVaraKaart(TdmPohiVarad& pohiVarad);

    // The asset columns the card keeps.
    static const QStringList& editableColumns();

    void Open(int pvId);
    void StartEdit();
    void Save();
    void Cancel();
    void Delete();
    TPvAktState GetState() const { return m_state; }
    int PvId() const { return m_pvId; }

    QVariant value(const QString& column) const { return m_asset.value(column); }
    void setValue(const QString& column, const QVariant& value);
    std::vector<TPvKomponent>& components() { return m_components; }

    // Kind 2: the asset's, else its group's revaluation type; kind 4: the
    // asset's, the group's, then the principle's depreciation type; then
    // the main data module's default for the kind.
    QString GetAktiTehLiik(int liik, bool warn);

    // Told after the asset was saved or deleted (the main window refreshes
    // its lists).
    std::function<void(int pvId)> OnPohiVaraMuutus;

private:
    void load();

    TdmPohiVarad& m_pohiVarad;
    int m_pvId = -1;
    TPvAktState m_state = TPvAktState::Closed;
    QVariantMap m_asset;
    std::vector<TPvKomponent> m_components;
};

} // namespace zq::assets
