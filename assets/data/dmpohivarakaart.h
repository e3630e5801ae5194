#pragma once

#include "assets/data/dmpvakt.h"

#include <QDate>
#include <QDateTime>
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
    // The component's own columns (editableKomponendiColumns and the dates
    // the acts and the run keep).
    QVariantMap fields;
};

// An act in the asset's or a component's history (the component's history
// also names the act row of the component).
struct TPvAjaluguRida {
    int pvAktHeadId = 0;
    int pvAktReadId = 0;
    QDate dokKuup;
    int pvAktiLiik = 0;
    QString aktiLiik; // the kind's name
    QString selgitus;
    QVariant pvArveleMaha;
};

// A row of the asset's activity log.
struct TPvTegevus {
    int id = 0;
    QDateTime aeg;
    QString liik;
    QString komment;
    QString tegija;
};

// A document linked to the asset.
struct TPvManusLink {
    int id = 0;
    int documentId = 0;
    QString documentName;
};

// Told after an asset was saved or deleted (the main window refreshes its
// lists).
class TPohiVaraMuutusListener {
public:
    virtual void pohiVaraMuutus(int pvId) = 0;

protected:
    ~TPohiVaraMuutusListener() = default;
};

// One fixed asset with its components for the asset card: opened, edited
// and saved (its classification and posting overrides; the figures come
// from its acts), deleted while no act names it, and the transaction type
// an act of a kind takes on it.
class TdmPohiVaraKaart {
public:
    // A null listener is told nothing.
    explicit TdmPohiVaraKaart(TdmPohiVarad& pohiVarad, TPohiVaraMuutusListener* muutus = nullptr);

    // The asset columns the card keeps.
    static const QStringList& editableColumns();
    // The component columns the card edits besides its names.
    static const QStringList& editableKomponendiColumns();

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
    const std::vector<TPvKomponent>& components() const { return m_components; }
    // Reads the asset row (its totals from PV_SUMMAD) and its components
    // again; the edit state stays.
    void Refresh() { load(); }

    // Kind 2: the asset's, else its group's revaluation type; kind 4: the
    // asset's, the group's, then the principle's depreciation type; then
    // the main data module's default for the kind.
    QString GetAktiTehLiik(int liik, bool warn);

    // The asset's acts that are not deleted, by date then id; depreciation
    // acts only while SetAjaluguAmort(true) (Open hides them again).
    std::vector<TPvAjaluguRida> PohiVaraAjalugu() const;
    void SetAjaluguAmort(bool show) { m_ajaluguAmort = show; }
    bool AjaluguAmort() const { return m_ajaluguAmort; }
    // The acts whose live rows name the component, depreciation included.
    std::vector<TPvAjaluguRida> KomponendiAjalugu(int pvKompId) const;
    // The asset's activity log, oldest first; read in the main data's build
    // transaction, since the log is written there.
    std::vector<TPvTegevus> Tegevused() const;

    // The asset's document links with the documents' names.
    std::vector<TPvManusLink> ManusLingid() const;
    // Links the document to the asset and commits (keeping the context), so
    // the new link stays whatever the card does next; the link's id. A
    // document already linked keeps its one link.
    int LisaManusLink(int documentId);
    // Removes the link only; the document stays.
    void EemaldaManusLink(int linkId);

private:
    void load();
    void toldChanged(int pvId) {
        if (m_muutus)
            m_muutus->pohiVaraMuutus(pvId);
    }

    TdmPohiVarad& m_pohiVarad;
    TPohiVaraMuutusListener* m_muutus;
    int m_pvId = -1;
    TPvAktState m_state = TPvAktState::Closed;
    QVariantMap m_asset;
    QVariant m_storedAddress; // the storage place as read
    std::vector<TPvKomponent> m_components;
    bool m_ajaluguAmort = false;
};

} // namespace zq::assets
