// TGeral: construction, the program's identity and the user's age on the server's date.
#include "app/Geral.h"

#include "app/GeralArquivos.h"
#include "platform/core/DataHoraPtBr.h"
#include "versao.h"

#include <QDate>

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

QString TGeral::Copyright() const {
    const QString fabricante = Ini ? Ini->readString(nmSistema, QStringLiteral("Fabricante")) : QString();
    return (QStringLiteral("Copyright © %1 ").arg(QDate::currentDate().year()) + fabricante).trimmed();
}

int TGeral::CalcularIdade(const QDateTime& dataNascimento) const {
    return qrv::calcularIdade(dataNascimento.date(), dtServidor.date());
}
