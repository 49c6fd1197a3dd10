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
    QString campo;
    const char* colunaDoValor;
    QString nome;
};

QString texto(const qrv::db::Query& q, const QString& coluna) { return q.asString(coluna).trimmed(); }

// The row named `nome` (exact, trailing blanks left out on both sides) as a scalar subquery.
QString subconsulta(const char* coluna, const QString& parametro) {
    return QStringLiteral("(SELECT P.%1 FROM cntParametro P WHERE RTRIM(P.nmParametro) = :%2 "
                          "ORDER BY P.idParametro LIMIT 1)")
        .arg(QLatin1String(coluna), parametro);
}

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
    if (regras.carteiraFixa.isEmpty())
        p.push_back({QStringLiteral("Carteira"), "vlTexto", QStringLiteral("cdCarteira")});
    if (regras.leConvenio) p.push_back({QStringLiteral("Convênio"), "vlTexto", QStringLiteral("cdConvenio")});
    return p;
}

// Step 3: the branch uses the instruction lines of the Calventa company.
bool usaEmpresaCalventa(int idFilial) {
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
    qrv::db::Query& q = *DM->qryGeraBoleto;
    q.close();
    q.clear();
    QStringList colunas;
    QVariantMap valores;
    const auto le = [&](const char* coluna, const QString& nome, const QString& linha) {
        colunas << subconsulta(coluna, QStringLiteral("p") + nome) + QStringLiteral(" AS ") + nome;
        valores.insert(QStringLiteral("p") + nome, linha);
    };
    const QString prefixo = pedido.prefixoDosParametros.trimmed();
    for (const Parametro& p : parametrosDaRota(regras))
        le(p.colunaDoValor, p.nome, prefixo + QStringLiteral(" - ") + p.campo);
    const QString prefixoDasInstrucoes = calventa ? QStringLiteral("BOLETO ADM CALVENTA") : prefixo;
    for (int i = 1; i <= 6; ++i)
        le("vlTexto", QStringLiteral("dsInstrucoes%1").arg(i),
           prefixoDasInstrucoes + QStringLiteral(" - Instrucoes%1").arg(i));
    le("vlTexto", QStringLiteral("cdCEPPadrao"), kParametroCepPadrao);
    le("vlTexto", QStringLiteral("cdUFPadrao"), kParametroUFPadrao);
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
    q.add(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) + QLatin1Char(','));
    q.add(QStringLiteral("       GETDATE() AS dtEmissao, F.dtVencimento, F.vlFatura AS vlBoleto,"));
    q.add(QStringLiteral("       E.nmLogradouro AS nmEnderecoSacado, E.nmBairro AS nmBairroSacado, "
                         "E.nmCidade AS nmCidadeSacado, E.sgEstado AS cdUFSacado, E.cdCEP AS cdCEPSacado"));
    q.add(QStringLiteral("FROM %1 F, vwEndereco E").arg(pedido.fonteDaFatura));
    q.add(QStringLiteral("WHERE E.idLogradouro = :logradouro AND F.idFatura = :fatura"));
    q.bind(valores);
    q.bind(QStringLiteral("logradouro"), pedido.idLogradouro).bind(QStringLiteral("fatura"), pedido.idFatura);
    const QString arquivo = regras.arquivoDoTextoSQL.isEmpty() ? pedido.arquivoDoTextoSQL : regras.arquivoDoTextoSQL;
    if (!arquivo.isEmpty()) objLocal->SalvaTextoSQL(q, arquivo);
    q.open();
    if (!q.isEmpty()) return;
    const bool temFatura = !Volte(QStringLiteral("SELECT idFatura FROM %1 WHERE idFatura = :f").arg(pedido.fonteDaFatura),
                                  QStringLiteral("idFatura"), {{QStringLiteral("f"), pedido.idFatura}})
                                .isNull();
    if (!temFatura) throw ErroBoleto(QStringLiteral("Fatura %1 não encontrada: o boleto não foi gerado.").arg(pedido.idFatura));
    throw ErroBoleto(QStringLiteral("Endereço do pagador não encontrado (logradouro %1): o boleto não foi gerado.")
                         .arg(pedido.idLogradouro));
}

// A settings row the slip cannot do without.
QString exigeParametro(const qrv::db::Query& q, const QString& coluna, const PedidoDeBoleto& pedido, const QString& campo) {
    const QString v = texto(q, coluna);
    if (v.isEmpty())
        throw ErroBoleto(QStringLiteral("Parâmetro de boleto não configurado: \"%1 - %2\".")
                             .arg(pedido.prefixoDosParametros.trimmed(), campo));
    return v;
}

}  // namespace

bool GeraBoletoClassico(const Banco& banco, const RotaDeBoleto& rota, const PedidoDeBoleto& pedido, QString& erro,
                        BoletoGerado* gerado) {
    erro.clear();
    // 1. The payer's tax id, before anything is read or written.
    if (pedido.flPessoaFisica ? !ValidaCPF(pedido.cdCPFSacado) : !ValidaCNPJ(pedido.cdCPFSacado)) {
        erro = pedido.flPessoaFisica ? QStringLiteral("O CPF do pagador é inválido ou ausente.")
                                     : QStringLiteral("O CNPJ do pagador é inválido ou ausente.");
        return false;
    }
    const RegrasDaRotaClassica regras = banco.regrasDaRotaClassica();
    qrv::db::Connection& con = DM->ADOConnection1;
    // 2. The slip's own transaction.
    qrv::db::Transaction transacao(con, std::defer_lock);
    try {
        transacao.begin();
        // 3 and 4. The business rule and the slip data.
        const bool calventa = regras.instrucoesDaCalventa && usaEmpresaCalventa(pedido.idFilial);
        abreDadosDoBoleto(banco, pedido, calventa);
        const qrv::db::Query& q = *DM->qryGeraBoleto;
        // A convênio the bank builds its numbers from is checked before any slip is written.
        if (regras.exigeConvenio) exigeParametro(q, QStringLiteral("cdConvenio"), pedido, QStringLiteral("Convênio"));
        if (regras.conferirConvenio) regras.conferirConvenio(texto(q, QStringLiteral("cdConvenio")));
        // 5. The movement's time.
        const QDateTime agora = DataServidor();
        // 6. The slip row and its number.
        qrv::db::StoredProc numero(con, QStringLiteral("SPI%1_nnNossoNumero").arg(rota.prefixoDosProcedimentos));
        numero.setValue(QStringLiteral("@idFatura"), pedido.idFatura).execProc();
        const int idBoleto = numero.asInteger(QStringLiteral("@idBoleto"));
        bool ok = false;
        const qint64 sequencia = numero.asString(QStringLiteral("@nnNossoNumero")).trimmed().toLongLong(&ok);
        if (!ok || sequencia <= 0)
            throw ErroBoleto(QStringLiteral("Número do boleto inválido: \"%1\".").arg(numero.asString(QStringLiteral("@nnNossoNumero"))));
        const QString seq = QString::number(sequencia);

        // 7. Nosso número, bar code and digitable line.
        ContaDoBoleto conta;
        conta.agencia = exigeParametro(q, QStringLiteral("cdAgencia"), pedido, QStringLiteral("Cód. Agência"));
        conta.conta = exigeParametro(q, QStringLiteral("cdContaCedente"), pedido, QStringLiteral("Conta do Cedente"));
        conta.carteira = regras.carteiraFixa.isEmpty()
                             ? exigeParametro(q, QStringLiteral("cdCarteira"), pedido, QStringLiteral("Carteira"))
                             : regras.carteiraFixa;
        if (regras.exigeConvenio)
            conta.convenio = exigeParametro(q, QStringLiteral("cdConvenio"), pedido, QStringLiteral("Convênio"));
        QDateTime vencimento = q.asDateTime(QStringLiteral("dtVencimento"));
        if (!vencimento.isValid()) throw ErroBoleto(QStringLiteral("A fatura %1 não tem vencimento.").arg(pedido.idFatura));
        const QDate hoje = agora.date();
        if (regras.diasMinimosAteOVencimento > 0 &&
            !(vencimento.date().addDays(-regras.diasMinimosAteOVencimento) > hoje))
            vencimento = QDateTime(hoje.addDays(regras.diasMinimosAteOVencimento), QTime(0, 0));
        const Money valor = q.asMoney(QStringLiteral("vlBoleto"));
        const NossoNumero nn = banco.nossoNumero(conta, seq);
        const QString campoLivre = banco.campoLivre(conta, seq);
        const QString codigoBarras = banco.codigoBarras(CalculaFatorVencimento(vencimento.date()), campoLivre, valor);
        const QString linha = banco.linhaDigitavel(codigoBarras, conta);

        // The payer's postal code, or the configured one.
        QString cep = texto(q, QStringLiteral("cdCEPSacado")).remove(QLatin1Char('-')).trimmed();
        QString uf = texto(q, QStringLiteral("cdUFSacado"));
        if (cep.isEmpty() || cep == QLatin1String("00000000")) {
            cep = texto(q, QStringLiteral("cdCEPPadrao")).remove(QLatin1Char('-'));
            if (cep.isEmpty())
                throw ErroBoleto(QStringLiteral("O endereço do pagador não tem CEP e o CEP padrão não está configurado "
                                                "(parâmetro \"%1\").")
                                     .arg(kParametroCepPadrao));
            if (regras.cepPadraoComUF) uf = texto(q, QStringLiteral("cdUFPadrao"));
        }

        const auto nome = [&regras](const QString& s) { return regras.semAcentos ? RemoveAcento(s) : s; };
        const QString prefixoDaGravacao = rota.gerador == Gerador::Proprio ? QStringLiteral("SPU%12") : QStringLiteral("SPU%1");
        // 8. The slip row.
        qrv::db::StoredProc grava(con, prefixoDaGravacao.arg(rota.prefixoDosProcedimentos));
        QString documento = regras.documentoEhONossoNumero
                                ? seq
                                : QString::number(pedido.idFatura).rightJustified(regras.digitosDoDocumento, QLatin1Char('0'));
        grava.setValue(QStringLiteral("@idBoleto"), idBoleto)
            .setValue(QStringLiteral("@dsLocalPagamento"), texto(q, QStringLiteral("dsLocalPagamento")))
            .setValue(QStringLiteral("@nmCedente"), nome(texto(q, QStringLiteral("nmCedente"))))
            .setValue(QStringLiteral("@cdCNPJCedente"), texto(q, QStringLiteral("cdCNPJCedente")))
            .setValue(QStringLiteral("@dsAgenciaCodCedente"), banco.agenciaContaDoBoleto(conta))
            .setValue(QStringLiteral("@cdCedente"), conta.conta)
            .setValue(QStringLiteral("@dsEnderecoCedente"), nome(texto(q, QStringLiteral("dsEnderecoCedente"))))
            .setValue(QStringLiteral("@dtEmissao"), q.asDateTime(QStringLiteral("dtEmissao")))
            .setValue(QStringLiteral("@dtDocumento"), vencimento)
            .setValue(QStringLiteral("@nnDocumento"), documento)
            .setValue(QStringLiteral("@cdEspecieDoc"), texto(q, QStringLiteral("cdEspecieDoc")))
            .setValue(QStringLiteral("@nnEspecieDoc"), static_cast<int>(std::lround(q.asFloat(QStringLiteral("nnEspecieDoc")))))
            .setValue(QStringLiteral("@cdAceite"), texto(q, QStringLiteral("cdAceite")))
            .setValue(QStringLiteral("@nnNossoNumero"), seq)
            .setValue(QStringLiteral("@dsNossoNumero"), nn.exibicao)
            .setValue(QStringLiteral("@cdCarteira"), conta.carteira)
            .setValue(QStringLiteral("@cdEspecie"), QStringLiteral("R$"))
            .setValue(QStringLiteral("@vlDocumento"), QVariant::fromValue(valor))
            .setValue(QStringLiteral("@dtVencimento"), vencimento)
            .setValue(QStringLiteral("@nmSacado"), nome(pedido.nmSacado.trimmed()))
            .setValue(QStringLiteral("@cdCPFSacado"), pedido.cdCPFSacado.trimmed())
            .setValue(QStringLiteral("@nmEnderecoSacado"), nome(texto(q, QStringLiteral("nmEnderecoSacado"))))
            .setValue(QStringLiteral("@nnEnderecoSacado"), pedido.nnEnderecoSacado.trimmed())
            .setValue(QStringLiteral("@nmBairroSacado"), nome(texto(q, QStringLiteral("nmBairroSacado"))))
            .setValue(QStringLiteral("@nmCidadeSacado"), nome(texto(q, QStringLiteral("nmCidadeSacado"))))
            .setValue(QStringLiteral("@cdUFSacado"), uf)
            .setValue(QStringLiteral("@cdCEPSacado"), cep)
            .setValue(QStringLiteral("@cdCodBarras"), codigoBarras)
            .setValue(QStringLiteral("@dsLinhaDigitavel"), linha);
        for (int i = 1; i <= 6; ++i)
            grava.setValue(QStringLiteral("@dsInstrucoes%1").arg(i), texto(q, QStringLiteral("dsInstrucoes%1").arg(i)));
        grava.setValue(QStringLiteral("@idFilialEmite"), pedido.idFilial)
            .setValue(QStringLiteral("@idFatura"), pedido.idFatura)
            .setValue(QStringLiteral("@flImpresso"), false)
            .setValue(QStringLiteral("@flSacadoPessoaFisica"), pedido.flPessoaFisica);
        for (const char* nulo : {"@dtPago", "@dtCredito", "@vlLiquido", "@dtTarifa", "@vlTarifa", "@dtProcessamento",
                                 "@idUsuarioProcessa"})
            grava.setValue(QString::fromLatin1(nulo), QVariant());
        if (rota.gerador == Gerador::Proprio) {
            grava.setValue(QStringLiteral("@vlDesconto"),
                           pedido.vlDesconto > Money() ? QVariant::fromValue(pedido.vlDesconto) : QVariant());
            grava.setValue(QStringLiteral("@dtLimiteDesconto"),
                           pedido.dtLimiteDesconto.isValid() ? QVariant(QDateTime(pedido.dtLimiteDesconto, QTime(0, 0)))
                                                             : QVariant());
        }
        grava.execProc();

        // 9. The registration movement: for the next remittance file, or made online right after the
        // commit when the route's parameter says so.
        bool online = false;
        if (pedido.parametroDoRegistroOnline) {
            const QVariant ligado = Volte(QStringLiteral("SELECT vlBoolean FROM cntParametro WHERE idParametro = :p"),
                                          QStringLiteral("vlBoolean"), {{QStringLiteral("p"), pedido.parametroDoRegistroOnline}});
            if (ligado.isNull())
                throw ErroBoleto(QStringLiteral("O parâmetro %1 (registro do boleto com PIX no banco) não está configurado.")
                                     .arg(pedido.parametroDoRegistroOnline));
            online = ligado.toInt() != 0;
        }
        qrv::db::StoredProc movimento(con, QStringLiteral("SPI%1ArquivoRemessa").arg(rota.prefixoDosProcedimentos));
        movimento.setValue(QStringLiteral("@idBoleto"), idBoleto)
            .setValue(QStringLiteral("@idArquivoRemessa"), online ? QVariant(1) : QVariant())
            .setValue(QStringLiteral("@cdMovimento"), online ? QStringLiteral("PX") : QStringLiteral("01"))
            .setValue(QStringLiteral("@dtMovimento"), agora)
            .setValue(QStringLiteral("@idUsuarioMovimento"), objLocal->idUsuario)
            .execProc();
        // Safra: the slip's PIX BR Code, when the PIX of that account is on.
        if (rota.gerador == Gerador::Safra) GravaPixSafra(con, idBoleto, campoLivre, pedido.prefixoDosParametros.trimmed());
        if (gerado) {
            *gerado = BoletoGerado{};
            gerado->idBoleto = idBoleto;
            gerado->dsNossoNumero = nn.exibicao;
            gerado->nnDocumento = documento;
            gerado->cdConvenio = regras.leConvenio ? texto(q, QStringLiteral("cdConvenio")) : QString();
            gerado->nmEndereco = texto(q, QStringLiteral("nmEnderecoSacado"));
            gerado->nmBairro = texto(q, QStringLiteral("nmBairroSacado"));
            gerado->nmCidade = texto(q, QStringLiteral("nmCidadeSacado"));
            gerado->cdUF = uf;
            gerado->cdCEP = cep;
            gerado->dtVencimento = vencimento;
            gerado->dtEmissao = q.asDateTime(QStringLiteral("dtEmissao"));
            gerado->vlBoleto = valor;
            gerado->flRegistroOnline = online;
            gerado->idBoletoArquivoRemessa = movimento.asInteger(QStringLiteral("@idBoletoArquivoRemessa"));
            gerado->dtMovimento = agora;
            gerado->nnNossoNumero = seq;
            gerado->cdAgencia = conta.agencia;
            gerado->cdConta = conta.conta;
            gerado->cdCarteira = conta.carteira;
            gerado->nnEspecieDoc = static_cast<int>(std::lround(q.asFloat(QStringLiteral("nnEspecieDoc"))));
            gerado->dsInstrucoes1 = texto(q, QStringLiteral("dsInstrucoes1"));
            if (pedido.leChavePix) gerado->cdChavePix = q.asString(QStringLiteral("cdChavePIX"));
            if (pedido.leDadosDoPix) {
                gerado->flGerarPix = q.asInteger(QStringLiteral("flGerarPix")) != 0;
                gerado->cdChavePix = texto(q, QStringLiteral("cdChavePix"));
                gerado->cdTipoChavePix = q.asInteger(QStringLiteral("cdTipoChavePix"));
                gerado->dsMensagemPix = texto(q, QStringLiteral("dsMensagemPix"));
                gerado->dsURLWebServicePIX = texto(q, QStringLiteral("dsURLWebServicePIX"));
            }
        }
        // 10.
        transacao.commit();
        return true;
    } catch (const std::exception& e) {
        // 11. Everything of this slip goes back: row, number and movement.
        erro = transacao.rollbackAndTell(MensagemDoErro(e));
        return false;
    }
}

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

bool GeraBoletoClassico(int idBanco, int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, Money vlDesconto, const QDate& dtLimiteDesconto, QString& erro) {
    return GeraBoletoClassico(*BancoPorId(idBanco), *RotaPorId(idBanco),
                              MontaPedidoDeBoleto(idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                                                  nnEnderecoSacado, idFilial, prefixo, vlDesconto, dtLimiteDesconto),
                              erro);
}

bool GeraBoletoBradesco(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                        const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                        const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(2, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

bool GeraBoletoBB(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                  const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial, const QString& prefixo,
                  QString& erro) {
    return GeraBoletoClassico(4, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado, nnEnderecoSacado,
                              idFilial, prefixo, Money(), QDate(), erro);
}

bool GeraBoletoGrafeno(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                       const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                       const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(9, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

bool GeraBoletoSofisa(int idFatura, int idLogradouro, bool flPessoaFisica, const QString& nmSacado,
                      const QString& cdCPFSacado, const QString& nnEnderecoSacado, int idFilial,
                      const QString& prefixo, QString& erro) {
    return GeraBoletoClassico(14, idFatura, idLogradouro, flPessoaFisica, nmSacado, cdCPFSacado,
                              nnEnderecoSacado, idFilial, prefixo, Money(), QDate(), erro);
}

}  // namespace qrv::boleto
