#include "app/Geral.h"

#include "versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

TGeral::TGeral() = default;

TGeral::~TGeral() {
    Conexao = nullptr;  // owned by the login window's list, not by us
}

void TGeral::Inicializa() {
    PaginaDeSuporte.clear();
    DiretorioAnexos.clear();
    Permissoes.clear();
    Negacoes.clear();
    NumeroDeVersaoDoSistema(nnVersao1, nnVersao2, nnVersao3, nnVersao4);
    Versao = nnVersao1 + '.' + nnVersao2 + '.' + nnVersao3 + '.' + nnVersao4;
    PastaTemporaria = MontaPastaTemporaria(NomeDaPastaTemporaria);
    Ini = std::make_unique<qrv::IniFile>(PastaTemporaria + QStringLiteral("Config.ini"));
    // Addresses of the operating group's site belong to the installation.
    PaginaDeSuporte = Ini->readString(nmSistema, QStringLiteral("PaginaDeSuporte"));
    DiretorioAnexos = Ini->readString(nmSistema, QStringLiteral("DiretorioAnexos"));
    Servidor = kServidorPadrao;
    DataBase = kDatabasePadrao;
    ConexaoPrincipal = std::make_unique<TConexao>();
    ConexaoPrincipal->NomeDaConexao = QStringLiteral("Principal");
    ConexaoPrincipal->Servidor = kServidorPadrao;
    ConexaoPrincipal->Database = kDatabasePadrao;
    diHistoricoAtual.clear();
}

bool TGeral::NumeroDeVersaoDoSistema(QString& Versao1, QString& Versao2, QString& Versao3, QString& Versao4) const {
    // The version is fixed by the build.
    Versao1 = QStringLiteral(QRV_VERSAO_1);
    Versao2 = QStringLiteral(QRV_VERSAO_2);
    Versao3 = QStringLiteral(QRV_VERSAO_3);
    Versao4 = QStringLiteral(QRV_VERSAO_4);
    return true;
}

QString TGeral::RetornaPastaEspecialDoWindows() {
    const QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFileInfo(p).isDir() ? p : QString();
}

QString TGeral::DiretorioAplicacao() {
    QString d = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!d.endsWith('/')) d += '/';
    return d;
}

QString TGeral::MontaPastaTemporaria(const QString& nomeDaPasta) {
    QString raiz = RetornaPastaEspecialDoWindows();
    if (raiz.isEmpty()) raiz = DiretorioAplicacao();
    if (!raiz.endsWith('/')) raiz += '/';
    const QString pasta = raiz + QStringLiteral("Corporativo/") + nomeDaPasta + '/';
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(("Não foi possível criar a pasta " + pasta).toStdString());
    // It holds the settings and the embedded database: its owner's only.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QString TGeral::Copyright() const {
    const QString fabricante = Ini ? Ini->readString(nmSistema, QStringLiteral("Fabricante")) : QString();
    return (QStringLiteral("Copyright © %1 ").arg(QDate::currentDate().year()) + fabricante).trimmed();
}
