#pragma once
// Text rules: padding for fixed-width records, digits only, accents and special characters for
// file names and addresses.
#include <QString>

namespace qrv {

// `texto` padded with `caractere` up to `qtd` characters (on the right when `direita`, else on the
// left), then cut to its first `qtd` characters.
QString completaString(const QString& texto, int qtd, QChar caractere, bool direita);
// The digits 0 to 9 of the text, in order.
QString retornaNumeros(const QString& texto);
// The text without its leading run of `caractere`.
QString removeCaractereEsquerda(const QString& texto, QChar caractere);
// The text in plain US-ASCII: letters lose their accents (and compatibility forms such as ª and º
// their decoration); a character with no such fit becomes "?".
QString removeAcento(const QString& texto);
// The text with the accented letters of its fixed table replaced by plain ones and, when
// `substituirEspeciais`, each special character of its fixed table (the blank among them) by "_".
QString trocaCaracterEspecial(const QString& texto, bool substituirEspeciais);
// A name safe to use as a file name or storage key: trocaCaracterEspecial with the special
// characters replaced, and neither "/", "\" nor ".." left, so it never leaves its folder.
QString nomeDeArquivoSeguro(const QString& texto);
// Each character that is not "-", ".", "_", a digit or an ASCII letter becomes "_".
QString ajustaStringParaUrl(const QString& nome);
// The file name at the end of a URL: percent-decoded first when `decodificar`, cut before the
// first "?", then the part after the last "/".
QString obterNomeArquivoDaUrl(const QString& url, bool decodificar);

}  // namespace qrv
