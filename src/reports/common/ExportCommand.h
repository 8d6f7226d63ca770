#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Document.h"
#include "engine/Report.h"

namespace koru::data {
class Connection;
}

namespace koru::reports {

// An input that the report refuses (a usage error, a bad margin, a list that is not a list
// of numbers). The message is the report's own; the exporter exits with status 2.
class RefusedInput : public std::runtime_error {
public:
    explicit RefusedInput(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// One subcommand of the headless exporter. It uses the same selection and layout as its
// window.
class ExportCommand {
public:
    virtual ~ExportCommand() = default;
    virtual QString name() const = 0;
    // One line in Portuguese for the exporter's --help.
    virtual QString description() const = 0;
    virtual void addOptions(QCommandLineParser& parser) const = 0;
    // The statement the selection composes from the options; throws RefusedInput.
    virtual QString statement(const QCommandLineParser& parser) const = 0;
    // Lines for standard error about options that are taken but probably not meant as typed
    // (a category that is not one of the list's entries); they change nothing.
    virtual QStringList warnings(const QCommandLineParser& parser) const {
        (void)parser;
        return {};
    }
    // Runs the selection over the connection, its rows read forward only as the report
    // moves, and hands `lay` the report set up exactly as the window's preview shows it.
    // Throws RefusedInput or data::DatabaseError.
    virtual void prepare(const QCommandLineParser& parser, data::Connection& connection,
                         const std::function<void(engine::Report&)>& lay) const = 0;
    // The whole document in memory, for checks and tests.
    engine::Document render(const QCommandLineParser& parser, data::Connection& connection) const {
        engine::Document document;
        prepare(parser, connection,
                [&document](engine::Report& report) { document = engine::paginate(report); });
        return document;
    }
};

// The exporter's subcommands, in the order of the main window's menu.
std::vector<std::unique_ptr<ExportCommand>> exportCommands();

}  // namespace koru::reports
