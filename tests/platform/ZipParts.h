/*
 * Builds zip archives for the workbook tests with minizip and reads one named part back out.
 * writeZip deflates each named part in turn, and zipPartOf unpacks one part by its exact name,
 * giving empty bytes when the archive or the part is missing.
 */
#pragma once
// Zip archives for the workbook tests, through minizip: written from named parts, and one part read
// back.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unzip.h>
#include <zip.h>

#include <utility>
#include <vector>

inline bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    zipFile z = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool good = true;
    for (const auto& [name, data] : parts) {
        zip_fileinfo info{};
        // Once a step fails, && skips the remaining parts, but the loop still runs to the end.
        good = good
            && zipOpenNewFileInZip64(z, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0) == ZIP_OK
            && zipWriteInFileInZip(z, data.constData(), unsigned(data.size())) == ZIP_OK
            && zipCloseFileInZip(z) == ZIP_OK;
    }
    // zipClose runs even after a failure, so the archive handle is always released.
    return zipClose(z, nullptr) == ZIP_OK && good;
}

inline QByteArray zipPartOf(const QString& path, const QString& name)
{
    unzFile u = unzOpen64(QFile::encodeName(path).constData());
    if (!u)
        return {};
    QByteArray out;
    if (unzLocateFile(u, name.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(u) == UNZ_OK) {
        char buffer[65536];
        int got = 0;
        while ((got = unzReadCurrentFile(u, buffer, sizeof buffer)) > 0)
            out.append(buffer, got);
        unzCloseCurrentFile(u);
    }
    unzClose(u);
    return out;
}
