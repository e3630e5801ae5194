#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace zq::reports {

// One sum column of a report head or group: its formula over the group's row
// values, its title and how it prints.
class AruSumDef {
public:
    // Defaults, Index -1: the state before a record is read.
    AruSumDef();
    // Defaults, Index n and the name "SUM" + n.
    explicit AruSumDef(int index);
    virtual ~AruSumDef() = default;

    virtual void Write(QIODevice& stream) const;
    virtual void Read(QIODevice& stream);
    virtual void Clear();
    virtual QString GetName() const { return Name; }
    int GetIndex() const { return Index; }

    // The stored-list interface.
    void SaveToStream(QIODevice& stream) const { Write(stream); }
    void LoadFromStream(QIODevice& stream) { Read(stream); }

    qint32 ReadVersion = -1;
    qint32 Version = 3;
    QString Name;
    qint32 Index = -1;
    QString Formula;
    QString Title;
    bool HideZero = false;
    bool Total = true;
    QString Reserved1;
    QString Reserved2;
    QByteArray ReservedBlock;
};

} // namespace zq::reports
