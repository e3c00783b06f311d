#pragma once
// A temporary program folder for one test: an empty control database, the empty template, its own
// data module and a scripted dialogs service. Nothing is shared between tests.

#include "data/DataModule.h"
#include "data/Schema.h"
#include "platform/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Whether this test process runs on the server engine: KARUNEO_TEST_ENGINE=pg (set by ctest for the
// tests labelled engine-pg) puts the databases of every TestHome into schemas of the server at
// KARUNEO_TEST_PG, each home under its own schema prefix, dropped at its end. Without that address
// every test of such a process is skipped.
bool testOnServer();

// A trigger that refuses a write of table with message when condition holds (a condition on NEW.
// and OLD. columns), in the connection's engine's own language; timing is e.g. "BEFORE UPDATE".
// For tests that make a write fail half-way through.
bool createFailingTrigger(data::Connection& c, const QString& name, const QString& timing, const QString& table,
                          const QString& condition, const QString& message);
bool dropFailingTrigger(data::Connection& c, const QString& name, const QString& table);

// Every row of every table of the kind in the database at path (a file, or a schema of a mounted
// server), one text per row: the table, then each value with its storage type ("i:12",
// "r:0.10000000000000001", "t:text", "n" for null), the rows of each table sorted. Fails the test
// when the database or a table cannot be read.
QStringList databaseDump(const QString& path, data::DatabaseKind kind);

// The server's address at KARUNEO_TEST_PG (a libpq URI) with another database name in it.
QString serverUrlWithDatabase(const QString& url, const QString& name);

// A database of its own on the test server, made empty for a test that needs the whole database
// (its schema version, every schema in it) and dropped at its end.
class ScratchServerDatabase {
public:
    ScratchServerDatabase();
    ~ScratchServerDatabase();
    ScratchServerDatabase(const ScratchServerDatabase&) = delete;
    ScratchServerDatabase& operator=(const ScratchServerDatabase&) = delete;
    // Empty when the database could not be made (the test has failed then).
    const QString& url() const { return url_; }

private:
    QTemporaryDir dir_;
    QString name_;
    QString url_;
    std::unique_ptr<data::Connection> admin_;
};

class TestHome {
public:
    // With withControl, DATA/SEIGYO.MDB and DATA/DATA.MDB are created (empty) and controlDb is opened.
    explicit TestHome(bool withControl = true);
    ~TestHome();

    data::DataModule& dm() { return *fdm; }
    QString path() const { return tmp.path() + QStringLiteral("/"); }
    // Creates DATA/<year>/DATA.MDB from the template and opens it on yearDb.
    bool openYear(int year);
    // For a home made without control database: prepares the program folder as the installation
    // does (sample companies included) and opens sample company 1 of 2020 as the company dialog
    // opens it, with its marks loaded and ages counted to today (2020-06-15).
    ::testing::AssertionResult openInstalledSample();
    // Fails the current test when a question or dialog came that nobody scripted.
    void expectNoUnexpected();

    QTemporaryDir tmp;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<data::DataModule> fdm;
    // On the server: the schema prefix of this home's databases.
    QString serverPrefix;
};
