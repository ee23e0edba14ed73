#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace vorda::tools {

// A mistake on the command line; main prints it after the program's name,
// with the usage line.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The language of the usage and of the errors that CommandLine words itself.
// The operators' programs speak English; vorda-preview, which the quality
// staff start from their desktop, speaks Portuguese as the module's windows do.
enum class Language { English, Portuguese };
struct CommandLineWording;  // the words of one language

// A program's command line, parsed by QCommandLineParser. The options carry
// their explanation as their description; -h and --help print the usage with
// every option explained and the examples.
class CommandLine {
public:
    // synopsis: the usage line after the program's name. QCommandLineParser's
    // own errors follow the translations installed in the application, if any.
    CommandLine(QString program, QString synopsis, QString description, QStringList examples,
                Language language = Language::English);

    void addOption(const QCommandLineOption& option);
    // An argument that is not an option (a file's name), named as the synopsis names it.
    void addPositional(const QString& name);

    // Parses the arguments (without the program's name). False when the usage
    // was asked for: it is then printed on standard output. Throws UsageError
    // for an unknown option, a missing value or an argument beyond the
    // positional ones added.
    bool parse(const QStringList& arguments);

    bool isSet(const QCommandLineOption& option) const { return parser_->isSet(option); }
    QString value(const QCommandLineOption& option) const { return parser_->value(option); }
    QStringList values(const QCommandLineOption& option) const { return parser_->values(option); }
    QStringList positionalArguments() const { return parser_->positionalArguments(); }

    // The value of an option that must be given; UsageError when it is not.
    QString required(const QCommandLineOption& option) const;
    // A number, or UsageError naming the option and what was given.
    double number(const QCommandLineOption& option) const;

    const QString& program() const { return program_; }
    QString usageLine() const;
    QString help() const;

    // "program: message" with the usage line and where the help is, for standard error.
    QString errorText(const QString& message) const;

private:
    QString program_;
    const CommandLineWording& wording_;
    QString synopsis_;
    QString description_;
    QStringList examples_;
    QList<QCommandLineOption> options_;
    qsizetype positionals_ = 0;
    QCommandLineOption helpOption_;
    std::unique_ptr<QCommandLineParser> parser_;  // not movable itself
};

// --connection-file F, as the programs that open a session take it.
QCommandLineOption connectionFileOption();

// "--name VALUE", as errors and the usage show an option.
QString optionText(const QCommandLineOption& option);

// A program replaces an existing file only when it is one of its own outputs,
// known by the bytes it starts with (an empty file is nobody's); otherwise
// std::runtime_error naming the file and what it is not.
void refuseForeignFile(const QString& path, const QByteArray& signature, const QString& what);

} // namespace vorda::tools
