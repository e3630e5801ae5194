#pragma once

#include "core/util/file_writer.h"
#include <QDate>
#include <QDateTime>

#include <QString>

#include <memory>

namespace zq::persons {

// The kind of an employment-register entry.
enum class TTorKandeLiik {
    Registreerimine = 1, // "R"
    Muutmine = 2,        // "M": also the end of employment and a suspension
    T = 3,               // "T"
};

// The values of one entry; a null date and an id of 0 or less are written
// empty.
struct TTorKirje {
    int TootId = 0;
    TTorKandeLiik KandeLiik = TTorKandeLiik::Registreerimine;
    QString Isikukood;
    QDate Synniaeg; // written only when Isikukood is empty
    QString Perenimi;
    QString Eesnimi;
    QDate TootamiseAlgus;
    QString TootamiseLiik;
    QString Leping;
    QString AmetiKood;
    QString AsukohaAadressiId;
    QDate TootamiseLopp;
    QString LopetamiseAluseKood;
    QDate EsmanePeatamiseAlgus;
    QDate PeatamisePerioodiAlgus;
    QString PeatamiseAluseKood;
    QDate PeatamisePerioodiLopp;
    QString TvoimMarkus;
    QDateTime Ajatempel;
};

// Writes employment-register entries as a ';'-separated UTF-8 text file with
// a header line, lines ended by CR LF, every field followed by ';'. Values
// are written as they are, so a value holding ';', CR or LF is refused with
// the field's name: it would shift or split the record the tax board reads.
//
// The file goes into the folder the caller gives, named from the company
// code: "<code>-tor-<yyyymmdd>-<n>.txt", n the caller's number when above 0,
// else the first free of 001, 002, ... The file is written, with its header,
// beside the name and takes it whole at Close(true) (an earlier file of the
// name stays as it was until then, and when Close fails); Close(false) drops
// it, the destructor closes with success.
class TTorRegExp {
public:
    TTorRegExp(const QString& folder, const QString& firKood, int jrk,
               const QDate& today = QDate::currentDate());
    ~TTorRegExp();
    TTorRegExp(const TTorRegExp&) = delete;
    TTorRegExp& operator=(const TTorRegExp&) = delete;

    // Writes one record line; nothing when the file is closed. Throws
    // EZQError naming a field with a forbidden character; nothing of the
    // record is written then.
    void AddRecord(const TTorKirje& kirje);
    void Close(bool success);

    const QString& FailiNimi() const { return m_failiNimi; }
    int Kirjeid() const { return m_kirjeid; }
    QDate KoostamiseKuup() const { return m_koostamiseKuup; }

    // The name of the file for the number (001 ... when jrk is 0 or less the
    // caller tries them in turn).
    static QString TorFailiNimi(const QString& firKood, const QDate& date, const QString& number);

private:
    void write(const QByteArray& line);

    QDate m_koostamiseKuup;
    int m_kirjeid = 0;
    QString m_failiNimi;
    std::unique_ptr<zq::util::AtomicFileWriter> m_file;
};

} // namespace zq::persons
