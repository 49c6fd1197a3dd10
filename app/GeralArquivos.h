#pragma once
// Files and folders: free functions that keep TGeral's names for them (EncodeB64, not
// TGeral::EncodeB64). The saved SQL texts and report loading need the session and stay in TGeral.
#include <QByteArray>
#include <QString>

class QIODevice;

// The per-user data folder of the desktop (XDG), empty when it does not exist.
QString RetornaPastaEspecialDoWindows();
// Folder of the program's executable, ending in "/".
QString DiretorioAplicacao();
// The working folder for a program folder name: <data folder>/Corporativo/<nome>/, created when missing.
QString MontaPastaTemporaria(const QString& nomeDaPasta);

// A file's bytes in Base64, lines broken every 76 characters; throws when the file cannot be read.
QByteArray EncodeB64(const QString& DiretorioArquivo);
// Decodes Base64 text into the file nmArquivo (replaced); throws when it cannot be written.
void DecodeB64(const QString& TextoBase64, const QString& nmArquivo);
// Writes TEXTO as UTF-8 without byte-order mark, replacing the file; a blank text writes nothing.
void SalvaComoUTF8(const QString& dsPathArquivo, const QString& TEXTO);
// Size in bytes, -1 when there is no such file.
qint64 TamanhoDoArquivo(const QString& fileName);
// "#.## GB", "#.## MB", "#.## KB" or "#.## bytes" in units of 1024, with a decimal comma.
QString FormatarTamanhoDeArquivo(qint64 bytes);
// Packs nmPastaArquivo/nmArquivo into a ZIP archive beside it (extension ".zip"); True when made.
bool CompactarArquivoZIP(const QString& nmArquivo, const QString& nmPastaArquivo);
// The folder chooser captioned Title, starting at Root when given: True with the folder in Dir when
// the user confirms.
bool SelectDirectory(const QString& Title, const QString& Root, QString& Dir);
// The type of a file or of the data of a device from its leading bytes ("PDF", "PNG", ...;
// "Desconhecido" when not recognised). The device's position is kept.
QString DetectarTipoDeArquivo(const QString& nmArquivo);
QString DetectarTipoDeArquivo_EmMemoria(QIODevice& Stream);
