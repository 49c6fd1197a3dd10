/*
 * Gathers the settings of the network services (object storage, FTP, e-mail and web addresses)
 * into the structures and strings that their callers use. Most values pass through configurado,
 * which looks at the environment and then the ini file, and exige turns an empty required value
 * into a configuration error that names the setting. The mail password and the API keys are asked
 * of environmentSecret instead of the ini file. Nothing is kept between calls.
 */
#include "app/ConfiguracaoDaRede.h"

#include "app/Geral.h"
#include "app/GeralArquivos.h"
#include "platform/core/EnvironmentSecrets.h"

namespace qrv::app {

namespace {

QString configurado(const TGeral& geral, const char* secao, const char* chave, const char* variavel) {
    // The environment variable wins over the ini file, but one that holds only blanks counts as
    // unset. With neither source the result is empty, which exige reports as not configured.
    const QString env = qEnvironmentVariable(variavel).trimmed();
    if (!env.isEmpty()) return env;
    return geral.Ini ? geral.Ini->readString(QLatin1String(secao), QLatin1String(chave)).trimmed() : QString();
}

// Accepts 1, and sim or true in upper or lower case. Other text, an empty value included, means
// off, so the options read through it have to be switched on explicitly.
bool ligado(const QString& valor) {
    return valor == QLatin1String("1") || valor.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0 ||
           valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Hands the value back so that it can wrap an assignment. It tests for emptiness only, so a value
// that may hold just blanks has to be trimmed before it gets here.
QString exige(const QString& valor, const QString& mensagem) {
    if (valor.isEmpty()) throw net::NetError(net::NetError::Kind::Configuration, mensagem);
    return valor;
}

// Removes all the slashes at the end, not just one, so a caller can append a path that starts with
// a slash without doubling it.
QString semBarraFinal(QString endereco) {
    while (endereco.endsWith('/')) endereco.chop(1);
    return endereco;
}

}  // namespace

// Opens configurado, which is local to this source file, to other code. A missing setting comes
// back empty here and raises no error.
QString ValorConfigurado(const TGeral& geral, const char* secao, const char* chave, const char* variavel) {
    return configurado(geral, secao, chave, variavel);
}

net::ConnectionOptions OpcoesDeConexao(const TGeral& geral, int conexaoMsPadrao, int totalMsPadrao) {
    net::ConnectionOptions o;
    o.caFile = configurado(geral, "Rede", "CertificadosCA", "QRV_REDE_CA");
    // The two time limits are read from the ini file alone, with no environment variable. A
    // missing, zero or negative entry falls back to the caller's default: TempoDeConexao at 5000
    // gives connectMs 5000, at 0 it gives conexaoMsPadrao.
    const int conexao = geral.Ini ? geral.Ini->readInteger(QStringLiteral("Rede"), QStringLiteral("TempoDeConexao"), 0) : 0;
    const int total = geral.Ini ? geral.Ini->readInteger(QStringLiteral("Rede"), QStringLiteral("TempoLimite"), 0) : 0;
    o.timeouts.connectMs = conexao > 0 ? conexao : conexaoMsPadrao;
    o.timeouts.totalMs = total > 0 ? total : totalMsPadrao;
    return o;
}

// One setting governs both services: plain HTTP for the object storage and FTP without TLS.
bool PermiteSemTLS(const TGeral& geral) {
    return ligado(configurado(geral, "Rede", "PermitirSemTLS", "QRV_REDE_PERMITIR_SEM_TLS"));
}

// Each non-empty argument takes precedence over the configured value, so a caller can replace one
// part and leave the others to the settings. The required values are checked in the order written,
// and the first one missing ends the call with its own message.
net::S3Config ContaDoArmazenamento(const TGeral& geral, const QString& AccountName, const QString& AccountKey,
                                   const QString& Region, const QString& StorageEndpoint) {
    net::S3Config c;
    c.accessKeyId = exige(!AccountName.isEmpty() ? AccountName
                                                 : configurado(geral, "Armazenamento", "ChaveDeAcesso", "QRV_S3_CHAVE_DE_ACESSO"),
                          QStringLiteral("A chave de acesso do armazenamento em nuvem não está configurada ([Armazenamento] ChaveDeAcesso)."));
    // Unlike the access key, the secret has no ini entry to fall back on: it comes from the
    // argument or from environmentSecret.
    c.secretAccessKey = exige(!AccountKey.isEmpty() ? AccountKey : environmentSecret("QRV_S3_SEGREDO"),
                              QStringLiteral("A chave secreta do armazenamento em nuvem não está configurada (variável de ambiente QRV_S3_SEGREDO)."));
    c.region = exige(!Region.isEmpty() ? Region : configurado(geral, "Armazenamento", "Regiao", "QRV_S3_REGIAO"),
                     QStringLiteral("A região do armazenamento em nuvem não está configurada ([Armazenamento] Regiao)."));
    c.endpoint = exige(!StorageEndpoint.isEmpty() ? StorageEndpoint
                                                  : configurado(geral, "Armazenamento", "Endereco", "QRV_S3_ENDERECO"),
                       QStringLiteral("O endereço do armazenamento em nuvem não está configurado ([Armazenamento] Endereco)."));
    c.pathStyle = ligado(configurado(geral, "Armazenamento", "BucketNoCaminho", "QRV_S3_BUCKET_NO_CAMINHO"));
    c.allowPlainHttp = PermiteSemTLS(geral);
    c.connection = OpcoesDeConexao(geral);
    // An invalid size setting throws here too, so it stops the whole account from being built and
    // not just the size check.
    c.maxObjectBytes = TamanhoMaximoDoArquivo(geral);
    return c;
}

QString BucketDoArmazenamento(const TGeral& geral) {
    return exige(configurado(geral, "Armazenamento", "Bucket", "QRV_S3_BUCKET"),
                 QStringLiteral("O bucket do armazenamento em nuvem não está configurado ([Armazenamento] Bucket)."));
}

constexpr qint64 kMegabyte = 1024 * 1024;

qint64 TamanhoMaximoDoArquivo(const TGeral& geral) {
    const QString valor = configurado(geral, "Armazenamento", "TamanhoMaximoDoArquivo", "QRV_S3_TAMANHO_MAXIMO");
    // An absent setting means 100 MB, that is 104857600 bytes; a setting that is present but
    // malformed is refused below instead of being replaced by this default.
    if (valor.isEmpty()) return 100 * kMegabyte;
    bool ok = false;
    const qint64 megabytes = valor.toLongLong(&ok);
    // Whole megabytes only: 50 gives 52428800 bytes, while 1.5 or 50 MB is refused. The upper
    // bound keeps the product below at 2 to the 40th power at most, far within a qint64.
    if (!ok || megabytes <= 0 || megabytes > 1024 * 1024)
        throw net::NetError(net::NetError::Kind::Configuration,
                            QStringLiteral("O tamanho máximo dos arquivos ([Armazenamento] TamanhoMaximoDoArquivo) deve "
                                           "ser um número inteiro de megabytes entre 1 e 1048576: \"%1\" não é.")
                                .arg(valor));
    return megabytes * kMegabyte;
}

QString TextoDoTamanhoMaximo(const TGeral& geral) {
    // The division leaves no remainder, because the limit is a whole number of megabytes.
    return QStringLiteral("%1 MB").arg(TamanhoMaximoDoArquivo(geral) / kMegabyte);
}

QString ArquivoGrandeDemais(const TGeral& geral, const QString& nome, qint64 tamanho) {
    return QStringLiteral("O arquivo \"%1\" tem %2, acima do tamanho máximo de %3 ([Armazenamento] "
                          "TamanhoMaximoDoArquivo).")
        .arg(nome, FormatarTamanhoDeArquivo(tamanho), TextoDoTamanhoMaximo(geral));
}

net::FtpConfig ContaDeFtp(const TGeral& geral, const QString& Servidor, const QString& Username, const QString& Password) {
    net::FtpConfig c;
    // The host is the only part required. User and password are passed on as received, even when
    // empty.
    c.host = exige(Servidor.trimmed(), QStringLiteral("O servidor FTP não foi informado."));
    c.user = Username;
    c.password = Password;
    c.allowPlain = PermiteSemTLS(geral);
    c.connection = OpcoesDeConexao(geral);
    return c;
}

QString SiteDoGrupo(const TGeral& geral) {
    return semBarraFinal(exige(configurado(geral, "ServicosWeb", "SiteDoGrupo", "QRV_SITE_DO_GRUPO"),
                               QStringLiteral("O endereço do site do grupo não está configurado ([ServicosWeb] SiteDoGrupo).")));
}

// Does not throw for missing parts, so the account may come back incomplete; ExigeContaDeEmail is
// the check to run before using it.
ContaDeEmail ContaDeEmailPadrao(const TGeral& geral) {
    ContaDeEmail c;
    c.servidor = configurado(geral, "Email", "Servidor", "QRV_SMTP_SERVIDOR");
    bool ok = false;
    const int porta = configurado(geral, "Email", "Porta", "QRV_SMTP_PORTA").toInt(&ok);
    // Port 587, the standard mail submission port, stands in for an entry that is missing, not a
    // number, zero or negative.
    c.porta = ok && porta > 0 ? porta : 587;
    c.remetente = configurado(geral, "Email", "Remetente", "QRV_SMTP_REMETENTE");
    c.senha = environmentSecret("QRV_SMTP_SENHA");
    return c;
}

// Reports the first missing part in the order server, sender, password. The port is not tested,
// because ContaDeEmailPadrao fills in a default.
void ExigeContaDeEmail(const ContaDeEmail& conta) {
    exige(conta.servidor, QStringLiteral("O servidor de e-mail não está configurado ([Email] Servidor)."));
    exige(conta.remetente, QStringLiteral("A caixa de e-mail de pagamentos não está configurada ([Email] Remetente)."));
    exige(conta.senha, QStringLiteral("A senha da caixa de e-mail de pagamentos não está configurada (variável de ambiente "
                                      "QRV_SMTP_SENHA)."));
}

QString PortalDePagamento(const TGeral& geral) {
    return semBarraFinal(exige(configurado(geral, "ServicosWeb", "PortalDePagamento", "QRV_PORTAL_PAGAMENTO"),
                               QStringLiteral("O endereço do portal de pagamento não está configurado ([ServicosWeb] "
                                              "PortalDePagamento).")));
}

QString PaginaDeBoletos(const TGeral& geral) {
    return semBarraFinal(exige(configurado(geral, "ServicosWeb", "PaginaDeBoletos", "QRV_PAGINA_BOLETOS"),
                               QStringLiteral("O endereço da página de boletos não está configurado ([ServicosWeb] "
                                              "PaginaDeBoletos).")));
}
QString EnderecoDoENotas(const TGeral& geral) {
    return semBarraFinal(exige(configurado(geral, "ENotas", "Endereco", "QRV_ENOTAS_ENDERECO"),
                               QStringLiteral("O endereço do serviço de NFSe não está configurado ([ENotas] Endereco).")));
}

QString ChaveDoENotas() {
    // Trimmed before the check, so a key made only of blanks counts as missing.
    return exige(environmentSecret("QRV_ENOTAS_CHAVE").trimmed(),
                 QStringLiteral("A chave da API do serviço de NFSe não está configurada (variável de ambiente QRV_ENOTAS_CHAVE)."));
}

// Unlike ChaveDoENotas this does not throw when the key is missing: the result is empty, and the
// caller has to deal with that.
QString ChaveDoComercianteDaRecorrencia() { return environmentSecret("QRV_MAXIPAGO_CHAVE").trimmed(); }

}  // namespace qrv::app
