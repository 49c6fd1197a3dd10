/*
 * Issues one payment slip for an invoice inside a single database transaction. The payer's tax
 * number is checked first. One query on DM's shared qryGeraBoleto then gathers settings, invoice
 * and street, and stays open as the source for the later steps. A stored procedure reserves the
 * slip row and number, the Banco object turns them into codes, and further procedures write the
 * slip and its registration movement. Helpers report trouble by throwing ErroBoleto, which
 * GeraBoletoClassico turns into a rollback, a message and false. The per-bank functions at the end
 * only choose a bank id and pass their arguments on.
 */
#include "banking/GeracaoDeBoleto.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "banking/Banco.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/PixSafra.h"
#include "banking/RotasDeBoleto.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <cmath>

namespace qrv::boleto {

namespace {

// One settings row the route reads: the field after the prefix, its column and its name in the query.
struct Parametro {
    // Joined to the caller's prefix with " - ": a prefix "ABC" and the field "Carteira" look for
    // the row named "ABC - Carteira". The spelling, accents included, must match the stored name.
    QString campo;
    // Which column of cntParametro holds the value. It is pasted into the SQL text, not bound, so
    // it has to stay a literal from this code.
    const char* colunaDoValor;
    QString nome;
};

// Text columns are trimmed here, so a value made of blanks counts as empty for the checks that
// follow.
QString texto(const qrv::db::Query& q, const QString& coluna) { return q.asString(coluna).trimmed(); }

// The row named `nome` (exact, trailing blanks left out on both sides) as a scalar subquery.
QString subconsulta(const char* coluna, const QString& parametro) {
    // As a scalar subquery a missing row gives NULL instead of removing the whole result row, so
    // one absent setting does not hide the invoice. ORDER BY with LIMIT 1 settles duplicate names:
    // the lowest idParametro wins, and the subquery cannot fail for returning two rows.
    return QStringLiteral("(SELECT P.%1 FROM cntParametro P WHERE RTRIM(P.nmParametro) = :%2 "
                          "ORDER BY P.idParametro LIMIT 1)")
        .arg(QLatin1String(coluna), parametro);
}

// The names given here become column aliases, and the later steps read the values back by those
// same names. Renaming one means changing its readers in calculaCodigos, gravaBoleto and
// descreveGerado too.
std::vector<Parametro> parametrosDaRota(const RegrasDaRotaClassica& regras) {
    std::vector<Parametro> p{
        {QStringLiteral("Local de Pagamento"), "vlTexto", QStringLiteral("dsLocalPagamento")},
        {QStringLiteral("Cedente"), "vlTexto", QStringLiteral("nmCedente")},
        {QStringLiteral("CNPJ do Cedente"), "vlTexto", QStringLiteral("cdCNPJCedente")},
        {QStringLiteral("Cód. Agência"), "vlTexto", QStringLiteral("cdAgencia")},
        {QStringLiteral("Conta do Cedente"), "vlTexto", QStringLiteral("cdContaCedente")},
        {QStringLiteral("Endereço Cedente"), "vlTexto", QStringLiteral("dsEnderecoCedente")},
        {QStringLiteral("Espécie Doc."), "vlTexto", QStringLiteral("cdEspecieDoc")},
        {QStringLiteral("Num. Espécie Doc."), "vlReal", QStringLiteral("nnEspecieDoc")},
        {QStringLiteral("Aceite"), "vlTexto", QStringLiteral("cdAceite")},
    };
    // A bank with a fixed carteira has no cdCarteira column in the query at all, so calculaCodigos
    // must test carteiraFixa before reading it.
    if (regras.carteiraFixa.isEmpty())
        p.push_back({QStringLiteral("Carteira"), "vlTexto", QStringLiteral("cdCarteira")});
    // Read on leConvenio but demanded on exigeConvenio: a bank that demands the convênio, or
    // checks it with conferirConvenio, must also set leConvenio, or the column is not there to
    // read.
    if (regras.leConvenio) p.push_back({QStringLiteral("Convênio"), "vlTexto", QStringLiteral("cdConvenio")});
    return p;
}

// Step 3: the branch uses the instruction lines of the Calventa company.
bool usaEmpresaCalventa(int idFilial) {
    // CASE WHEN EXISTS yields one row holding 1 or 0, however many times the rule is linked to the
    // branch. The last argument, 0, is the fallback value and means the route's own instruction
    // lines.
    return Volte(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM tbgRegraNegocio R "
                                "INNER JOIN tbgFilialRegra FR ON FR.idRegraNegocio = R.idRegraNegocio "
                                "WHERE R.nmRegraNegocio = 'UsarEmpresaCalventa' AND FR.idFilial = :filial) "
                                "THEN 1 ELSE 0 END AS flUsarEmpresaCalventa"),
                 QStringLiteral("flUsarEmpresaCalventa"), {{QStringLiteral("filial"), idFilial}}, 0)
               .toInt() != 0;
}

// Step 4: the slip data query on DM's shared query: the settings, the invoice and the payer's street.
// Nothing the payer typed goes into its text.
void abreDadosDoBoleto(const Banco& banco, const PedidoDeBoleto& pedido, bool calventa) {
    const RegrasDaRotaClassica regras = banco.regrasDaRotaClassica();
    // This query belongs to DM and is shared. GeraBoletoClassico reads from it until just before
    // the commit, so nothing called in between may close or reopen it.
    qrv::db::Query& q = *DM->qryGeraBoleto;
    q.close();
    q.clear();
    QStringList colunas;
    QVariantMap valores;
    // Adds one setting as a column and its row name as a bound value. The parameter is "p" plus
    // the alias: the alias cdAceite gives the parameter pcdAceite. Aliases therefore have to be
    // unique within the query, since a repeated one would overwrite the earlier value in the map.
    const auto le = [&](const char* coluna, const QString& nome, const QString& linha) {
        colunas << subconsulta(coluna, QStringLiteral("p") + nome) + QStringLiteral(" AS ") + nome;
        valores.insert(QStringLiteral("p") + nome, linha);
    };
    const QString prefixo = pedido.prefixoDosParametros.trimmed();
    for (const Parametro& p : parametrosDaRota(regras))
        le(p.colunaDoValor, p.nome, prefixo + QStringLiteral(" - ") + p.campo);
    // Only the six instruction lines change source for Calventa. The beneficiary, account and
    // agency still come from the caller's own prefix.
    const QString prefixoDasInstrucoes = calventa ? QStringLiteral("BOLETO ADM CALVENTA") : prefixo;
    for (int i = 1; i <= 6; ++i)
        le("vlTexto", QStringLiteral("dsInstrucoes%1").arg(i),
           prefixoDasInstrucoes + QStringLiteral(" - Instrucoes%1").arg(i));
    // The default postal code and state are read for every slip, though they are used only when
    // the street has no usable code. Their row names are constants without the route's prefix.
    le("vlTexto", QStringLiteral("cdCEPPadrao"), kParametroCepPadrao);
    le("vlTexto", QStringLiteral("cdUFPadrao"), kParametroUFPadrao);
    // These three columns come from one settings row, "<prefix> - PIX", which keeps the switch,
    // the key and the key type in its boolean, text and integer columns. The message and service
    // address come from another row, found by its id.
    if (pedido.leDadosDoPix) {
        const QString pix = prefixo + QStringLiteral(" - PIX");
        le("vlBoolean", QStringLiteral("flGerarPix"), pix);
        le("vlTexto", QStringLiteral("cdChavePix"), pix);
        le("vlInteger", QStringLiteral("cdTipoChavePix"), pix);
        colunas << QStringLiteral("(SELECT P.vlTexto FROM cntParametro P WHERE P.idParametro = %1) AS dsMensagemPix")
                       .arg(kParametroDoServicoPix)
                << QStringLiteral("(SELECT P.vlMemo FROM cntParametro P WHERE P.idParametro = %1) AS dsURLWebServicePIX")
                       .arg(kParametroDoServicoPix);
    }
    if (pedido.leChavePix) le("vlTexto", QStringLiteral("cdChavePIX"), prefixo + QStringLiteral(" - Chave PIX"));
    // The list ends with a comma because the invoice and street columns follow it. At least one
    // setting has to be present before this point, which the fixed rows guarantee.
    q.add(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) + QLatin1Char(','));
    q.add(QStringLiteral("       GETDATE() AS dtEmissao, F.dtVencimento, F.vlFatura AS vlBoleto,"));
    q.add(QStringLiteral("       E.nmLogradouro AS nmEnderecoSacado, E.nmBairro AS nmBairroSacado, "
                         "E.nmCidade AS nmCidadeSacado, E.sgEstado AS cdUFSacado, E.cdCEP AS cdCEPSacado"));
    // The two sources have no join condition: each is narrowed by its own id in the WHERE, so one
    // invoice and one street give one row. If either is missing the result is empty, which is why
    // the check after the open has to find out which one it was.
    q.add(QStringLiteral("FROM %1 F, vwEndereco E").arg(pedido.fonteDaFatura));
    q.add(QStringLiteral("WHERE E.idLogradouro = :logradouro AND F.idFatura = :fatura"));
    q.bind(valores);
    q.bind(QStringLiteral("logradouro"), pedido.idLogradouro).bind(QStringLiteral("fatura"), pedido.idFatura);
    // The bank's own file name for the SQL text takes precedence over the caller's. With both
    // empty no text is saved.
    const QString arquivo = regras.arquivoDoTextoSQL.isEmpty() ? pedido.arquivoDoTextoSQL : regras.arquivoDoTextoSQL;
    if (!arquivo.isEmpty()) objLocal->SalvaTextoSQL(q, arquivo);
    q.open();
    if (!q.isEmpty()) return;
    // Reached only with an empty result. The invoice is looked up alone: if it exists, the street
    // must be the missing half, and the message names the right id.
    const bool temFatura = !Volte(QStringLiteral("SELECT idFatura FROM %1 WHERE idFatura = :f").arg(pedido.fonteDaFatura),
                                  QStringLiteral("idFatura"), {{QStringLiteral("f"), pedido.idFatura}})
                                .isNull();
    if (!temFatura) throw ErroBoleto(QStringLiteral("Fatura %1 não encontrada: o boleto não foi gerado.").arg(pedido.idFatura));
    throw ErroBoleto(QStringLiteral("Endereço do pagador não encontrado (logradouro %1): o boleto não foi gerado.")
                         .arg(pedido.idLogradouro));
}

// A settings row the slip cannot do without.
QString exigeParametro(const qrv::db::Query& q, const QString& coluna, const PedidoDeBoleto& pedido, const QString& campo) {
    // A blank value is treated as not configured. The error shows the full row name, such as "ABC
    // - Cód. Agência", so the user knows which setting to fill in; `campo` must therefore match
    // the name used in parametrosDaRota.
    const QString v = texto(q, coluna);
    if (v.isEmpty())
        throw ErroBoleto(QStringLiteral("Parâmetro de boleto não configurado: \"%1 - %2\".")
                             .arg(pedido.prefixoDosParametros.trimmed(), campo));
    return v;
}

// The numbers, codes and address of one slip, as steps 6 to 8 compose them.
struct BoletoMontado {
    // Set by numeraBoleto and needed by the writing and movement procedures, so the numbering
    // always comes first.
    int idBoleto = 0;
    QString seq;  // the slip number as the numbering gave it
    ContaDoBoleto conta;
    // The due date as printed and encoded, which can be later than the invoice's own date.
    QDateTime vencimento;
    Money valor;
    NossoNumero nn;
    // Kept after the bar code is built because the Safra PIX step needs it as well.
    QString campoLivre;
    QString codigoBarras;
    QString linha;
    EnderecoPostal endereco;
    // The document number shown on the slip: either the slip number or the invoice id padded with
    // zeros, by the bank's rule.
    QString documento;
};

// Step 6: the slip row and its number, from the route's numbering procedure.
void numeraBoleto(qrv::db::Connection& con, const RotaDeBoleto& rota, const PedidoDeBoleto& pedido, BoletoMontado& b) {
    // The procedure name is built from the route's prefix: "finBoleto" would give
    // SPIfinBoleto_nnNossoNumero. It runs inside the caller's transaction, so a failure in a later
    // step also undoes the row it created.
    qrv::db::StoredProc numero(con, QStringLiteral("SPI%1_nnNossoNumero").arg(rota.prefixoDosProcedimentos));
    numero.setValue(QStringLiteral("@idFatura"), pedido.idFatura).execProc();
    b.idBoleto = numero.asInteger(QStringLiteral("@idBoleto"));
    b.seq = SequenciaDoBoleto(numero);
}

// Step 7: nosso número, bar code and digitable line, from the account's settings and the invoice; a
// due date too close to `hoje` for the bank moves to the first it accepts.
void calculaCodigos(const Banco& banco, const RegrasDaRotaClassica& regras, const qrv::db::Query& q,
                    const PedidoDeBoleto& pedido, const QDate& hoje, BoletoMontado& b) {
    // The mandatory settings are demanded before any code is calculated, so a missing one stops
    // with its own message rather than producing a bar code from empty parts.
    b.conta.agencia = exigeParametro(q, QStringLiteral("cdAgencia"), pedido, QStringLiteral("Cód. Agência"));
    b.conta.conta = exigeParametro(q, QStringLiteral("cdContaCedente"), pedido, QStringLiteral("Conta do Cedente"));
    b.conta.carteira = regras.carteiraFixa.isEmpty()
                           ? exigeParametro(q, QStringLiteral("cdCarteira"), pedido, QStringLiteral("Carteira"))
                           : regras.carteiraFixa;
    if (regras.exigeConvenio)
        b.conta.convenio = exigeParametro(q, QStringLiteral("cdConvenio"), pedido, QStringLiteral("Convênio"));
    b.vencimento = q.asDateTime(QStringLiteral("dtVencimento"));
    if (!b.vencimento.isValid()) throw ErroBoleto(QStringLiteral("A fatura %1 não tem vencimento.").arg(pedido.idFatura));
    // With a minimum of 3 days and today the 10th, a due date of the 12th gives 9 > 10, false, and
    // moves to the 13th. The 14th gives 11 > 10 and stays. The 13th gives 10 > 10, false, and is
    // set to the 13th again, at midnight. A minimum of 0 turns the rule off.
    if (regras.diasMinimosAteOVencimento > 0 &&
        !(b.vencimento.date().addDays(-regras.diasMinimosAteOVencimento) > hoje))
        b.vencimento = QDateTime(hoje.addDays(regras.diasMinimosAteOVencimento), QTime(0, 0));
    b.valor = q.asMoney(QStringLiteral("vlBoleto"));
    // Order matters from here on: the due-date factor must use the date already moved above, the
    // bar code needs the factor and the campo livre, and the digitable line is derived from the
    // finished bar code. Changing the date or value afterwards would leave the slip disagreeing
    // with its own codes.
    b.nn = banco.nossoNumero(b.conta, b.seq);
    b.campoLivre = banco.campoLivre(b.conta, b.seq);
    b.codigoBarras = banco.codigoBarras(CalculaFatorVencimento(b.vencimento.date()), b.campoLivre, b.valor);
    b.linha = banco.linhaDigitavel(b.codigoBarras, b.conta);
}

// Step 8: the slip row, through the route's writing procedure.
void gravaBoleto(qrv::db::Connection& con, const Banco& banco, const RotaDeBoleto& rota,
                 const RegrasDaRotaClassica& regras, const PedidoDeBoleto& pedido, const qrv::db::Query& q,
                 const BoletoMontado& b) {
    // Banks flagged semAcentos get names and addresses without accents. It is applied to the
    // beneficiary, payer and street texts, but not to the place of payment or the instruction
    // lines.
    const auto nome = [&regras](const QString& s) { return regras.semAcentos ? RemoveAcento(s) : s; };
    const QString prefixoDaGravacao = rota.gerador == Gerador::Proprio ? QStringLiteral("SPU%12") : QStringLiteral("SPU%1");
    qrv::db::StoredProc grava(con, prefixoDaGravacao.arg(rota.prefixoDosProcedimentos));
    grava.setValue(QStringLiteral("@idBoleto"), b.idBoleto)
        .setValue(QStringLiteral("@dsLocalPagamento"), texto(q, QStringLiteral("dsLocalPagamento")))
        .setValue(QStringLiteral("@nmCedente"), nome(texto(q, QStringLiteral("nmCedente"))))
        .setValue(QStringLiteral("@cdCNPJCedente"), texto(q, QStringLiteral("cdCNPJCedente")))
        .setValue(QStringLiteral("@dsAgenciaCodCedente"), banco.agenciaContaDoBoleto(b.conta))
        .setValue(QStringLiteral("@cdCedente"), b.conta.conta)
        .setValue(QStringLiteral("@dsEnderecoCedente"), nome(texto(q, QStringLiteral("dsEnderecoCedente"))))
        .setValue(QStringLiteral("@dtEmissao"), q.asDateTime(QStringLiteral("dtEmissao")))
        .setValue(QStringLiteral("@dtDocumento"), b.vencimento)
        .setValue(QStringLiteral("@nnDocumento"), b.documento)
        .setValue(QStringLiteral("@cdEspecieDoc"), texto(q, QStringLiteral("cdEspecieDoc")))
        .setValue(QStringLiteral("@nnEspecieDoc"), static_cast<int>(std::lround(q.asFloat(QStringLiteral("nnEspecieDoc")))))
        .setValue(QStringLiteral("@cdAceite"), texto(q, QStringLiteral("cdAceite")))
        .setValue(QStringLiteral("@nnNossoNumero"), b.seq)
        .setValue(QStringLiteral("@dsNossoNumero"), b.nn.exibicao)
        .setValue(QStringLiteral("@cdCarteira"), b.conta.carteira)
        .setValue(QStringLiteral("@cdEspecie"), QStringLiteral("R$"))
        .setValue(QStringLiteral("@vlDocumento"), QVariant::fromValue(b.valor))
        .setValue(QStringLiteral("@dtVencimento"), b.vencimento)
        .setValue(QStringLiteral("@nmSacado"), nome(pedido.nmSacado.trimmed()))
        .setValue(QStringLiteral("@cdCPFSacado"), pedido.cdCPFSacado.trimmed())
        .setValue(QStringLiteral("@nmEnderecoSacado"), nome(texto(q, QStringLiteral("nmEnderecoSacado"))))
        .setValue(QStringLiteral("@nnEnderecoSacado"), pedido.nnEnderecoSacado.trimmed())
        .setValue(QStringLiteral("@nmBairroSacado"), nome(texto(q, QStringLiteral("nmBairroSacado"))))
        .setValue(QStringLiteral("@nmCidadeSacado"), nome(texto(q, QStringLiteral("nmCidadeSacado"))))
        .setValue(QStringLiteral("@cdUFSacado"), b.endereco.uf)
        .setValue(QStringLiteral("@cdCEPSacado"), b.endereco.cep)
        .setValue(QStringLiteral("@cdCodBarras"), b.codigoBarras)
        .setValue(QStringLiteral("@dsLinhaDigitavel"), b.linha);
    // All six lines are sent even when empty, so the row written does not depend on how many are
    // configured.
    for (int i = 1; i <= 6; ++i)
        grava.setValue(QStringLiteral("@dsInstrucoes%1").arg(i), texto(q, QStringLiteral("dsInstrucoes%1").arg(i)));
    grava.setValue(QStringLiteral("@idFilialEmite"), pedido.idFilial)
        .setValue(QStringLiteral("@idFatura"), pedido.idFatura)
        .setValue(QStringLiteral("@flImpresso"), false)
        .setValue(QStringLiteral("@flSacadoPessoaFisica"), pedido.flPessoaFisica);
    // Payment, credit, fee and processing data do not exist yet for a new slip, so each parameter
    // is passed as NULL explicitly.
    for (const char* nulo : {"@dtPago", "@dtCredito", "@vlLiquido", "@dtTarifa", "@vlTarifa", "@dtProcessamento",
                             "@idUsuarioProcessa"})
        grava.setValue(QString::fromLatin1(nulo), QVariant());
    // Only the Proprio generator passes discount parameters. A discount of zero or less goes as
    // NULL, and so does an invalid limit date; a valid one is sent as midnight of that day. The
    // two are decided independently.
    if (rota.gerador == Gerador::Proprio) {
        grava.setValue(QStringLiteral("@vlDesconto"),
                       pedido.vlDesconto > Money() ? QVariant::fromValue(pedido.vlDesconto) : QVariant());
        grava.setValue(QStringLiteral("@dtLimiteDesconto"),
                       pedido.dtLimiteDesconto.isValid() ? QVariant(QDateTime(pedido.dtLimiteDesconto, QTime(0, 0)))
                                                         : QVariant());
    }
    grava.execProc();
}

// Step 9, first half: whether the route's parameter registers the slip online right after the commit.
bool registroEhOnline(const PedidoDeBoleto& pedido) {
    // Zero means the route has no online registration, and no setting is read.
    if (!pedido.parametroDoRegistroOnline) return false;
    const QVariant ligado = Volte(QStringLiteral("SELECT vlBoolean FROM cntParametro WHERE idParametro = :p"),
                                  QStringLiteral("vlBoolean"), {{QStringLiteral("p"), pedido.parametroDoRegistroOnline}});
    // A missing row or NULL is an error rather than "off", so a misconfigured route does not
    // silently fall back to the file. The call happens inside the transaction, so the slip already
    // written is rolled back.
    if (ligado.isNull())
        throw ErroBoleto(QStringLiteral("O parâmetro %1 (registro do boleto com PIX no banco) não está configurado.")
                             .arg(pedido.parametroDoRegistroOnline));
    return ligado.toInt() != 0;
}

// Step 9, second half: the registration movement, for the next remittance file or online ("PX", file
// 1). Returns the movement's key when `devolveChave` asks for it (0 otherwise).
int enfileiraMovimento(qrv::db::Connection& con, const RotaDeBoleto& rota, int idBoleto, bool online,
                       const QDateTime& agora, bool devolveChave) {
    // A NULL file id with "01" leaves the movement waiting for a remittance file, while "PX" with
    // file 1 keeps it apart from those. The time is the server's, taken once by the caller, so the
    // movement and the BoletoGerado carry the same value.
    qrv::db::StoredProc movimento(con, QStringLiteral("SPI%1ArquivoRemessa").arg(rota.prefixoDosProcedimentos));
    movimento.setValue(QStringLiteral("@idBoleto"), idBoleto)
        .setValue(QStringLiteral("@idArquivoRemessa"), online ? QVariant(1) : QVariant())
        .setValue(QStringLiteral("@cdMovimento"), online ? QStringLiteral("PX") : QStringLiteral("01"))
        .setValue(QStringLiteral("@dtMovimento"), agora)
        .setValue(QStringLiteral("@idUsuarioMovimento"), objLocal->idUsuario)
        .execProc();
    // The key is an output of the procedure and is read only when asked for, so callers without a
    // BoletoGerado do not depend on that output.
    return devolveChave ? movimento.asInteger(QStringLiteral("@idBoletoArquivoRemessa")) : 0;
}

// What the slip was made of, for the caller's step after the commit.
BoletoGerado descreveGerado(const RegrasDaRotaClassica& regras, const PedidoDeBoleto& pedido, const qrv::db::Query& q,
                            const BoletoMontado& b, bool online, int idMovimento, const QDateTime& agora) {
    // Copies everything out of the shared query while it is still open, so the caller can do its
    // work after the commit without touching the query again.
    BoletoGerado g;
    g.idBoleto = b.idBoleto;
    g.dsNossoNumero = b.nn.exibicao;
    g.nnDocumento = b.documento;
    // The column exists only when the route reads it, hence the test before the access.
    g.cdConvenio = regras.leConvenio ? texto(q, QStringLiteral("cdConvenio")) : QString();
    g.nmEndereco = texto(q, QStringLiteral("nmEnderecoSacado"));
    g.nmBairro = texto(q, QStringLiteral("nmBairroSacado"));
    g.nmCidade = texto(q, QStringLiteral("nmCidadeSacado"));
    g.cdUF = b.endereco.uf;
    g.cdCEP = b.endereco.cep;
    // The possibly moved date, not the invoice's, so that what the caller sends to the bank agrees
    // with the bar code.
    g.dtVencimento = b.vencimento;
    g.dtEmissao = q.asDateTime(QStringLiteral("dtEmissao"));
    g.vlBoleto = b.valor;
    g.flRegistroOnline = online;
    g.idBoletoArquivoRemessa = idMovimento;
    g.dtMovimento = agora;
    g.nnNossoNumero = b.seq;
    g.cdAgencia = b.conta.agencia;
    g.cdConta = b.conta.conta;
    g.cdCarteira = b.conta.carteira;
    g.nnEspecieDoc = static_cast<int>(std::lround(q.asFloat(QStringLiteral("nnEspecieDoc"))));
    g.dsInstrucoes1 = texto(q, QStringLiteral("dsInstrucoes1"));
    // Both PIX options fill the same field. If a request sets both, the value from the "PIX" row,
    // assigned second, is the one that stays.
    if (pedido.leChavePix) g.cdChavePix = q.asString(QStringLiteral("cdChavePIX"));
    if (pedido.leDadosDoPix) {
        g.flGerarPix = q.asInteger(QStringLiteral("flGerarPix")) != 0;
        g.cdChavePix = texto(q, QStringLiteral("cdChavePix"));
        g.cdTipoChavePix = q.asInteger(QStringLiteral("cdTipoChavePix"));
        g.dsMensagemPix = texto(q, QStringLiteral("dsMensagemPix"));
        g.dsURLWebServicePIX = texto(q, QStringLiteral("dsURLWebServicePIX"));
    }
    return g;
}

}  // namespace

// The person type picks the validator, so a valid CNPJ with flPessoaFisica set is checked as a
// CPF. `erro` is written only on failure.
bool PagadorValido(bool flPessoaFisica, const QString& cdCPFSacado, QString& erro) {
    if (flPessoaFisica ? ValidaCPF(cdCPFSacado) : ValidaCNPJ(cdCPFSacado)) return true;
    erro = flPessoaFisica ? QStringLiteral("O CPF do pagador é inválido ou ausente.")
                          : QStringLiteral("O CNPJ do pagador é inválido ou ausente.");
    return false;
}

// Normalises the number the procedure returned: "000123" becomes "123". Text that is not a whole
// number, a value beyond 64 bits, zero and negatives all raise, because the number feeds the bar
// code. Any padding is left to the bank's own methods.
QString SequenciaDoBoleto(const qrv::db::StoredProc& numero) {
    bool ok = false;
    const qint64 sequencia = numero.asString(QStringLiteral("@nnNossoNumero")).trimmed().toLongLong(&ok);
    if (!ok || sequencia <= 0)
        throw ErroBoleto(QStringLiteral("Número do boleto inválido: \"%1\".").arg(numero.asString(QStringLiteral("@nnNossoNumero"))));
    return QString::number(sequencia);
}

// The defaults come as functions so that they are read only when needed. An empty `ufPadrao`
// function is allowed and means the street's state is kept.
EnderecoPostal EnderecoPostalDoPagador(const QString& cepDaRua, const QString& ufDaRua,
                                       const std::function<QString()>& cepPadrao,
                                       const std::function<QString()>& ufPadrao) {
    // "12345-678" becomes "12345678". The comparison with eight zeros on the next line relies on
    // the hyphen being gone, so "00000-000" is also recognised as no code.
    EnderecoPostal e{QString(cepDaRua).remove(QLatin1Char('-')).trimmed(), ufDaRua};
    if (!e.cep.isEmpty() && e.cep != QLatin1String("00000000")) return e;
    // Falling back without a configured default raises, so no slip is written with an empty postal
    // code.
    e.cep = cepPadrao().remove(QLatin1Char('-'));
    if (e.cep.isEmpty())
        throw ErroBoleto(QStringLiteral("O endereço do pagador não tem CEP e o CEP padrão não está configurado "
                                        "(parâmetro \"%1\").")
                             .arg(kParametroCepPadrao));
    // With the default code, the default state replaces the street's even when the street has one,
    // to keep code and state from the same place.
    if (ufPadrao) e.uf = ufPadrao();
    return e;
}

// True means the slip, its number and its movement are committed. `gerado` is optional; asking for
// it also makes the movement's key be read. It is filled before the commit, so its content counts
// only when the result is true.
bool GeraBoletoClassico(const Banco& banco, const RotaDeBoleto& rota, const PedidoDeBoleto& pedido, QString& erro,
                        BoletoGerado* gerado) {
    // A message left from an earlier call would otherwise survive a success.
    erro.clear();
    // 1. The payer's tax id, before anything is read or written.
    if (!PagadorValido(pedido.flPessoaFisica, pedido.cdCPFSacado, erro)) return false;
    const RegrasDaRotaClassica regras = banco.regrasDaRotaClassica();
    qrv::db::Connection& con = DM->ADOConnection1;
    // 2. The slip's own transaction.
    qrv::db::Transaction transacao(con, std::defer_lock);
    // The transaction object is declared outside the try with its start deferred, so the catch can
    // still reach it to roll back, while a failure to begin is reported through `erro` like the
    // others.
    try {
        transacao.begin();
        // 3 and 4. The business rule and the slip data.
        const bool calventa = regras.instrucoesDaCalventa && usaEmpresaCalventa(pedido.idFilial);
        abreDadosDoBoleto(banco, pedido, calventa);
        const qrv::db::Query& q = *DM->qryGeraBoleto;
        // A convênio the bank builds its numbers from is checked before any slip is written.
        if (regras.exigeConvenio) exigeParametro(q, QStringLiteral("cdConvenio"), pedido, QStringLiteral("Convênio"));
        // An optional extra check supplied by the bank's rules. Like the one above, it runs before
        // the numbering, so a bad convênio is reported before any procedure writes.
        if (regras.conferirConvenio) regras.conferirConvenio(texto(q, QStringLiteral("cdConvenio")));
        // 5. The movement's time.
        const QDateTime agora = DataServidor();
        BoletoMontado b;
        // 6. The slip row and its number.
        numeraBoleto(con, rota, pedido, b);
        // 7. Nosso número, bar code and digitable line; the payer's postal code, or the configured one.
        calculaCodigos(banco, regras, q, pedido, agora.date(), b);
        // The lambdas read the defaults from the open query. The state function is passed only
        // when cepPadraoComUF is set; otherwise the slip keeps the street's state beside the
        // default postal code.
        b.endereco = EnderecoPostalDoPagador(
            texto(q, QStringLiteral("cdCEPSacado")), texto(q, QStringLiteral("cdUFSacado")),
            [&q] { return texto(q, QStringLiteral("cdCEPPadrao")); },
            regras.cepPadraoComUF ? std::function<QString()>([&q] { return texto(q, QStringLiteral("cdUFPadrao")); })
                                  : std::function<QString()>());
        // 8. The slip row.
        b.documento = regras.documentoEhONossoNumero
                          ? b.seq
                          : QString::number(pedido.idFatura).rightJustified(regras.digitosDoDocumento, QLatin1Char('0'));
        // Everything in `b` must be complete by now: codes, address and document number. With 8
        // digits, invoice 4521 gets the document number "00004521"; a longer id is not cut.
        gravaBoleto(con, banco, rota, regras, pedido, q, b);
        // 9. The registration movement: for the next remittance file, or made online right after the
        // commit when the route's parameter says so.
        const bool online = registroEhOnline(pedido);
        // It needs the slip id from step 6, and shares the transaction so that a slip is not
        // committed without its movement.
        const int idMovimento = enfileiraMovimento(con, rota, b.idBoleto, online, agora, gerado != nullptr);
        // Safra: the slip's PIX BR Code, when the PIX of that account is on.
        if (rota.gerador == Gerador::Safra) GravaPixSafra(con, b.idBoleto, b.campoLivre, pedido.prefixoDosParametros.trimmed());
        if (gerado) *gerado = descreveGerado(regras, pedido, q, b, online, idMovimento, agora);
        // 10.
        transacao.commit();
        return true;
    } catch (const std::exception& e) {
        // 11. Everything of this slip goes back: row, number and movement.
        erro = transacao.rollbackAndTell(MensagemDoErro(e));
        // rollbackAndTell receives the original message and returns the text for the caller, so
        // `erro` is filled after the rollback was attempted.
        return false;
    }
}

// The PIX options, the online-registration parameter, the invoice source and the SQL file name are
// not set here and keep the struct's defaults. A route that needs them changes the returned object
// before passing it on.
PedidoDeBoleto MontaPedidoDeBoleto(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                                   const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                                   const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto) {
    PedidoDeBoleto p;
    p.idFatura = idFatura;
    p.idLogradouro = idLogradouro;
    p.flPessoaFisica = flPessoaFisica;
    p.nmSacado = nmSacado;
    p.cdCPFSacado = cdCPFSacado;
    p.nnEnderecoSacado = nnEnderecoSacado;
    p.idFilial = idFilial;
    p.prefixoDosParametros = prefixo;
    p.vlDesconto = vlDesconto;
    p.dtLimiteDesconto = dtLimiteDesconto;
    return p;
}

// The same id selects the bank's rules and the route's procedures, and both results are
// dereferenced at once, so it must be an id both lookups know. No BoletoGerado is requested, so
// the caller learns only success or the reason for failure.
bool GeraBoletoClassico(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto, QString& erro) {
    return GeraBoletoClassico(*BancoPorId(idBanco), *RotaPorId(idBanco),
                              MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                                  nnEnderecoSacado, idFilial, prefixo, vlDesconto, dtLimiteDesconto),
                              erro);
}

// Bank 2, without a discount: the empty Money and the invalid QDate become NULL if the route is
// one that passes discount parameters.
bool GeraBoletoBradesco(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(2, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

// Bank 4. The id must match the entry that BancoPorId and RotaPorId return for this bank, since
// nothing else ties the function to it.
bool GeraBoletoBB(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                  QString& erro) {
    return GeraBoletoClassico(4, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado, nnEnderecoSacado,
                              idFilial, prefixo, Money(), QDate(), erro);
}

// Bank 9, with no discount offered. A caller that needs one has to use the overload taking the
// bank id.
bool GeraBoletoGrafeno(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                       const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                       const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(9, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

// Bank 14. As with its siblings, `prefixo` decides which settings rows are read, so one bank can
// serve several sets of settings.
bool GeraBoletoSofisa(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                      const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                      const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(14, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

}  // namespace qrv::boleto
