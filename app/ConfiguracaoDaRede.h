#pragma once
// Settings of the outside services used by the storage and transfer operations of TGeral. Each value
// comes from the environment or, when the environment has none, from "Config.ini"; nothing is built
// into the program. A secret (the storage secret key) comes from the environment only, and is taken
// out of it at start (platform/core/EnvironmentSecrets.h), so programs the client starts do not
// inherit it.
//
//   [Armazenamento]  Bucket, ChaveDeAcesso, Regiao, Endereco ("https://servidor[:porta]"),
//                    BucketNoCaminho (1: bucket in the path, for S3-compatible servers),
//                    TamanhoMaximoDoArquivo (megabytes, 100 unless set: the largest file uploaded to
//                    or downloaded from the storage, the web addresses of attachments and the
//                    attachment folder)
//                    environment: QRV_S3_BUCKET, QRV_S3_CHAVE_DE_ACESSO, QRV_S3_SEGREDO, QRV_S3_REGIAO,
//                    QRV_S3_ENDERECO, QRV_S3_BUCKET_NO_CAMINHO, QRV_S3_TAMANHO_MAXIMO
//   [Rede]           CertificadosCA (PEM file of extra authorities to trust), PermitirSemTLS (1: plain
//                    FTP and http:// allowed), TempoDeConexao and TempoLimite (milliseconds)
//                    environment: QRV_REDE_CA, QRV_REDE_PERMITIR_SEM_TLS
//   [ServicosWeb]    SiteDoGrupo ("https://servidor[:porta]"), environment: QRV_SITE_DO_GRUPO
//                    PortalDePagamento and PaginaDeBoletos ("https://servidor[:porta]": the payment portal
//                    and the slip page of the e-mailed links), environment: QRV_PORTAL_PAGAMENTO,
//                    QRV_PAGINA_BOLETOS
//   [Email]          Servidor, Porta (587 unless set), Remetente: the payments mailbox used when the
//                    company has none; environment: QRV_SMTP_SERVIDOR, QRV_SMTP_PORTA, QRV_SMTP_REMETENTE;
//                    its password only in the environment, QRV_SMTP_SENHA
//   [ENotas]         Endereco: the base address of the service-invoice gateway ("https://servidor[:porta]"),
//                    environment: QRV_ENOTAS_ENDERECO; its API key from the environment only
//                    (QRV_ENOTAS_CHAVE)
//   the card gateway's merchant key: from the environment (QRV_MAXIPAGO_CHAVE) when set there
//   [Quorvanel]      DiretorioAnexos: the attachment folder of the group's web server (TGeral reads it
//                    at start-up; the files of internal messages are downloaded from it)
#include "platform/net/FtpSession.h"
#include "platform/net/S3Client.h"

class TGeral;

namespace qrv::app {

// A setting: the environment variable `variavel` when set, otherwise the key of the section in
// "Config.ini"; trimmed, "" when neither has it.
QString ValorConfigurado(const TGeral& geral, const char* secao, const char* chave, const char* variavel);

// Trust and time-outs; the given time-outs unless the settings name others.
net::ConnectionOptions OpcoesDeConexao(const TGeral& geral, int conexaoMsPadrao = 5000, int totalMsPadrao = 120000);
bool PermiteSemTLS(const TGeral& geral);

// The storage account: each non-empty argument wins over the setting. A value missing in both throws
// NetError(Configuration) naming it.
net::S3Config ContaDoArmazenamento(const TGeral& geral, const QString& AccountName, const QString& AccountKey,
                                   const QString& Region, const QString& StorageEndpoint);
// The bucket of the program's attachments; throws NetError(Configuration) when not configured.
QString BucketDoArmazenamento(const TGeral& geral);

// The largest file sent or fetched ([Armazenamento] TamanhoMaximoDoArquivo), in bytes; a value that
// is not a whole number of megabytes above zero throws NetError(Configuration).
qint64 TamanhoMaximoDoArquivo(const TGeral& geral);
// The limit as the setting gives it ("100 MB").
QString TextoDoTamanhoMaximo(const TGeral& geral);
// The message refusing a file of `tamanho` bytes above that limit; `nome` names the file.
QString ArquivoGrandeDemais(const TGeral& geral, const QString& nome, qint64 tamanho);

// An FTP account for the given server and user (the caller's values).
net::FtpConfig ContaDeFtp(const TGeral& geral, const QString& Servidor, const QString& Username,
                          const QString& Password);

// The payments mailbox of the settings; a value not set stays empty (the port 587).
struct ContaDeEmail {
    QString servidor;
    int porta = 587;
    QString remetente;
    QString senha;
};
ContaDeEmail ContaDeEmailPadrao(const TGeral& geral);
// Throws NetError(Configuration) naming the first setting of the mailbox that is missing.
void ExigeContaDeEmail(const ContaDeEmail& conta);

// The payment portal's and the slip page's addresses, without a trailing "/"; throw
// NetError(Configuration) naming the setting when not configured.
QString PortalDePagamento(const TGeral& geral);
QString PaginaDeBoletos(const TGeral& geral);

// The address of the group's web site, without a trailing "/"; throws NetError(Configuration) when
// not configured.
QString SiteDoGrupo(const TGeral& geral);

// The service-invoice gateway's base address, without a trailing "/", and its API key; each throws
// NetError(Configuration) when not configured.
QString EnderecoDoENotas(const TGeral& geral);
QString ChaveDoENotas();
// The card gateway's merchant key from the environment; empty when not set there.
QString ChaveDoComercianteDaRecorrencia();

}  // namespace qrv::app
