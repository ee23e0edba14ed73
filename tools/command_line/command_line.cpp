// Command-line parsing and usage text shared by the programs.
#include "command_line.h"
#include "console_output.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace vorda::tools {

// The words CommandLine frames a program's usage and errors in.
struct CommandLineWording {
    QString usage;       // %1: the program
    QString options;
    QString example;
    QString examples;
    QString helpOption;
    QString tryHelp;     // %1: the program
    QString unexpected;  // %1: the argument
    QString required;    // %1: the option
    QString notANumber;  // %1: the option's name, %2: what was given
};

namespace {

const CommandLineWording& wordingOf(Language language) {
    static const CommandLineWording english{
        QStringLiteral("usage: %1 "),
        QStringLiteral("Options:"),
        QStringLiteral("Example:"),
        QStringLiteral("Examples:"),
        QStringLiteral("Prints this help and exits."),
        QStringLiteral("Try '%1 --help' for more information."),
        QStringLiteral("unexpected argument '%1'"),
        QStringLiteral("%1 is required"),
        QStringLiteral("--%1 expects a number, not \"%2\""),
    };
    static const CommandLineWording portuguese{
        QStringLiteral("uso: %1 "),
        QStringLiteral("Opções:"),
        QStringLiteral("Exemplo:"),
        QStringLiteral("Exemplos:"),
        QStringLiteral("Mostra esta ajuda e termina."),
        QStringLiteral("Para mais informações: '%1 --help'."),
        QStringLiteral("argumento inesperado: '%1'"),
        QStringLiteral("%1 é obrigatório"),
        QStringLiteral("--%1 espera um número, não \"%2\""),
    };
    return language == Language::Portuguese ? portuguese : english;
}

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

CommandLine::CommandLine(QString program, QString synopsis, QString description, QStringList examples,
                         Language language)
    : program_(std::move(program)),
      wording_(wordingOf(language)),
      synopsis_(std::move(synopsis)),
      description_(std::move(description)),
      examples_(std::move(examples)),
      helpOption_({QStringLiteral("h"), QStringLiteral("help")}, wording_.helpOption),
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
        throw UsageError(wording_.unexpected.arg(positional.at(positionals_)).toStdString());
    return true;
}

QString CommandLine::required(const QCommandLineOption& option) const {
    const QString given = parser_->value(option);
    if (given.isEmpty()) throw UsageError(wording_.required.arg(optionText(option)).toStdString());
    return given;
}

double CommandLine::number(const QCommandLineOption& option) const {
    bool ok = false;
    const QString given = parser_->value(option);
    const double result = given.toDouble(&ok);
    if (!ok)
        throw UsageError(wording_.notANumber.arg(option.names().constLast(), given).toStdString());
    return result;
}

QString CommandLine::usageLine() const {
    const QString start = wording_.usage.arg(program_);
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
    QString text = usageLine() + QStringLiteral("\n\n") + description_ + QStringLiteral("\n\n") + wording_.options
                   + QLatin1Char('\n');
    const QString indent(width + 4, QLatin1Char(' '));
    for (const QCommandLineOption& option : shown) {
        const QString value = option.valueName().isEmpty() ? QString() : QLatin1Char(' ') + option.valueName();
        QString explanation = option.description();
        explanation.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        text += QStringLiteral("  %1  %2\n").arg((names(option) + value).leftJustified(width), explanation);
    }
    text += QLatin1Char('\n') + (examples_.size() == 1 ? wording_.example : wording_.examples) + QLatin1Char('\n');
    for (const QString& example : examples_) text += QStringLiteral("  ") + example + QLatin1Char('\n');
    return text;
}

QString CommandLine::errorText(const QString& message) const {
    return QStringLiteral("%1: %2\n%3\n%4\n").arg(program_, message, usageLine(), wording_.tryHelp.arg(program_));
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
