#include "messages/SystemReason.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace koru::messages {

namespace {

struct Wording {
    int error;
    const char* reason;
};

// Whatever a file, a folder, a disk or a pipe can answer a program that writes.
constexpr Wording wordings[] = {
    {ENOENT, "a pasta não existe"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EACCES, "não há permissão para gravar ali"},
    {EPERM, "não há permissão para gravar ali"},
    {EISDIR, "é uma pasta, não um arquivo"},
    {EROFS, "o disco é somente para leitura"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "não há espaço livre no disco"},
    {EFBIG, "o arquivo ficou grande demais para o disco"},
    {ENAMETOOLONG, "o nome é longo demais"},
    {ELOOP, "há links simbólicos demais no caminho"},
    {ENXIO, "não há quem receba os dados (dispositivo ou soquete)"},
    {EPIPE, "quem recebia os dados deixou de ler"},
    {EBADF, "a saída não está aberta para gravação"},
    {EIO, "erro de entrada e saída no disco"},
    {EMFILE, "o programa abriu arquivos demais"},
    {ENFILE, "o sistema abriu arquivos demais"},
    {ETXTBSY, "o arquivo está em uso por um programa"},
};

locale_t englishLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

}  // namespace

QString systemText(int error) {
    if (const locale_t c = englishLocale()) return QString::fromLocal8Bit(::strerror_l(error, c));
    return QString::fromLocal8Bit(std::strerror(error));
}

QString systemReason(int error) {
    for (const Wording& wording : wordings)
        if (wording.error == error) return QString::fromUtf8(wording.reason);
    return QString::fromLocal8Bit(std::strerror(error));
}

QString systemReason(const QString& text) {
    // The texts a device reports are the system's own, in English or in the environment's
    // language.
    for (const Wording& wording : wordings) {
        for (const QString& known :
             {systemText(wording.error), QString::fromLocal8Bit(std::strerror(wording.error))})
            if (text.compare(known, Qt::CaseInsensitive) == 0 ||
                text.endsWith(QStringLiteral(": ") + known, Qt::CaseInsensitive))
                return QString::fromUtf8(wording.reason);
    }
    // Qt's own text for a name that is a folder.
    if (text.compare(QLatin1String("Filename refers to a directory"), Qt::CaseInsensitive) == 0)
        return systemReason(EISDIR);
    return text;
}

}  // namespace koru::messages
