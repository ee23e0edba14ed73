// Command-line parsing and usage text shared by the programs.
#include "command_line.h"
#include "console_output.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace vorda::tools {

namespace {

QString names(const QCommandLineOption& option) {
    QStringList shown;
    for (const QString& name : option.names())
        shown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return shown.join(QStringLiteral(", "));
}

} // namespace

QCommandLineOption connectionFileOption() {
    return QCommandLineOption(
        QStringLiteral("connection-file"),
        QStringLiteral("The connection text: the NAME=VALUE lines the host passes (vorda-demo-db\n"
                       "writes one as FILE.conn). The module settings F.ini beside F.conn are\n"
                       "used unless VORDA_SETTINGS names a settings file."),
        QStringLiteral("F"));
}

QString optionText(const QCommandLineOption& option) {
    QString text = QStringLiteral("--") + option.names().constLast();
    if (!option.valueName().isEmpty()) text += QLatin1Char(' ') + option.valueName();
    return text;
}

CommandLine::CommandLine(QString program, QString synopsis, QString description, QStringList examples)
    : program_(std::move(program)),
      synopsis_(std::move(synopsis)),
      description_(std::move(description)),
      examples_(std::move(examples)),
      helpOption_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Prints this help and exits.")),
      parser_(std::make_unique<QCommandLineParser>()) {
    parser_->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_->addOption(helpOption_);
}

void CommandLine::addOption(const QCommandLineOption& option) {
    parser_->addOption(option);
    options_ << option;
}

void CommandLine::addPositional(const QString& name) {
    parser_->addPositionalArgument(name, QString());
    ++positionals_;
}

bool CommandLine::parse(const QStringList& arguments) {
    // QCommandLineParser takes the program's name first.
    if (!parser_->parse(QStringList{program_} + arguments)) throw UsageError(parser_->errorText().toStdString());
    if (parser_->isSet(helpOption_)) {
        writeText(stdout, help());
        return false;
    }
    const QStringList positional = parser_->positionalArguments();
    if (positional.size() > positionals_)
        throw UsageError(QStringLiteral("unexpected argument '%1'").arg(positional.at(positionals_)).toStdString());
    return true;
}

QString CommandLine::required(const QCommandLineOption& option) const {
    const QString given = parser_->value(option);
    if (given.isEmpty()) throw UsageError(QStringLiteral("%1 is required").arg(optionText(option)).toStdString());
    return given;
}

double CommandLine::number(const QCommandLineOption& option) const {
    bool ok = false;
    const QString given = parser_->value(option);
    const double result = given.toDouble(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("--%1 expects a number, not \"%2\"").arg(option.names().constLast(), given).toStdString());
    return result;
}

QString CommandLine::usageLine() const {
    const QString start = QStringLiteral("usage: %1 ").arg(program_);
    QString rest = synopsis_;
    rest.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(start.size(), QLatin1Char(' ')));
    return start + rest;
}

QString CommandLine::help() const {
    QList<QCommandLineOption> shown = options_;
    shown << helpOption_;
    qsizetype width = 0;
    for (const QCommandLineOption& option : shown) {
        const QString value = option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName();
        width = std::max(width, names(option).size() + value.size());
    }
    QString text = usageLine() + QStringLiteral("\n\n") + description_ + QStringLiteral("\n\nOptions:\n");
    const QString indent(width + 4, QLatin1Char(' '));
    for (const QCommandLineOption& option : shown) {
        const QString value = option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName();
        QString explanation = option.description();
        explanation.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        text += QStringLiteral("  %1  %2\n").arg((names(option) + value).leftJustified(width), explanation);
    }
    text += examples_.size() == 1 ? QStringLiteral("\nExample:\n") : QStringLiteral("\nExamples:\n");
    for (const QString& example : examples_) text += QStringLiteral("  ") + example + QLatin1Char('\n');
    return text;
}

QString CommandLine::errorText(const QString& message) const {
    return QStringLiteral("%1: %2\n%3\nTry '%1 --help' for more information.\n").arg(program_, message, usageLine());
}

void refuseForeignFile(const QString& path, const QByteArray& signature, const QString& what) {
    // Where there is no such file (or a folder), writing will say what is wrong.
    if (!QFileInfo(path).isFile()) return;
    QFile file(path);
    if (file.size() == 0) return;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    if (file.read(signature.size()) != signature)
        throw std::runtime_error(
            QStringLiteral("%1 exists and is not %2; not replacing it").arg(path, what).toStdString());
}

} // namespace vorda::tools
