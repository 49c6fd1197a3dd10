#include "app/uDMPai.h"

#include "platform/db/DbError.h"

using qrv::db::ParamDir;
using qrv::db::ParamType;
using qrv::db::StoredProc;

namespace {
constexpr ParamDir In = ParamDir::Input;
constexpr ParamDir Out = ParamDir::Output;
constexpr ParamDir InOut = ParamDir::InputOutput;
constexpr ParamType Int = ParamType::Integer;
constexpr ParamType Str = ParamType::String;
constexpr ParamType Dt = ParamType::DateTime;
constexpr ParamType Bcd = ParamType::Money;
constexpr ParamType Bool = ParamType::Boolean;

// The slip banks: table prefix, component infix ("Boleto" or the own accounts' "BoletoQuorvanel").
struct BancoBoleto {
    const char* prefixo;
    const char* infixo;
    int larguraNossoNumero;   // @nnNossoNumero of the next-number procedure
    int larguraSlipNossoNumero, larguraDsNossoNumero, larguraCarteira;
    bool saidaSimples;        // out rather than in-out (bra, san, san own)
    bool proprio;             // the program's own accounts
};
const BancoBoleto kBancos[] = {
    {"bra", "Boleto", 11, 11, 25, 2, true, false},
    {"itau", "Boleto", 11, 11, 25, 2, false, false},
    {"bb", "Boleto", 11, 11, 25, 2, false, false},
    {"san", "Boleto", 11, 11, 25, 2, true, false},
    {"bra", "BoletoQuorvanel", 11, 11, 25, 2, false, true},
    {"san", "BoletoQuorvanel", 11, 11, 25, 3, true, true},
    {"gra", "Boleto", 11, 11, 25, 3, false, false},
    {"safra", "Boleto", 9, 9, 9, 3, false, false},
    {"sofisa", "Boleto", 12, 12, 13, 3, false, false},
    {"c6", "Boleto", 10, 10, 11, 3, false, false},
};
}  // namespace

TDMPai::TDMPai()
    : qryPermissoes(std::make_unique<qrv::db::Query>(ADOConnection1)),
      qryGeraBoleto(std::make_unique<qrv::db::Query>(ADOConnection1)) {
    DeclaraFaturas();
    DeclaraRecorrenciaEToken();
    DeclaraBoletoUnificado();
    DeclaraBoletosPorBanco();
    DeclaraDebitosPorBanco();
}

TDMPai::~TDMPai() {
    m_componentes.clear();
    qryPermissoes.reset();
    qryGeraBoleto.reset();
    ADOConnection1.close();
}

StoredProc& TDMPai::Declara(const QString& nomeComponente, const QString& procedimento) {
    auto sp = std::make_unique<StoredProc>(ADOConnection1, procedimento);
    StoredProc& ref = *sp;
    m_componentes[nomeComponente.toLower()] = std::move(sp);
    return ref;
}

StoredProc& TDMPai::Componente(const QString& nomeComponente) {
    const auto it = m_componentes.find(nomeComponente.toLower());
    if (it == m_componentes.end())
        throw qrv::db::DbError(QStringLiteral("Componente inexistente no módulo de dados: ") + nomeComponente);
    return *it->second;
}

bool TDMPai::TemComponente(const QString& nomeComponente) const {
    return m_componentes.count(nomeComponente.toLower()) > 0;
}

QStringList TDMPai::NomesDosComponentes() const {
    QStringList out;
    for (const auto& [nome, sp] : m_componentes) out << nome;
    return out;
}

void TDMPai::DeclaraFaturas() {
    auto fatura = [this](const QString& comp, const QString& proc, ParamDir dirId, ParamDir dirRetorno) {
        auto& sp = Declara(comp, proc);
        sp.addParam("@idFatura", Int, dirId);
        sp.addParam("@idContrato", Int);
        sp.addParam("@cdReferencia", Str, In, 7);
        sp.addParam("@dtVencimento", Dt);
        sp.addParam("@dtPago", Dt);
        sp.addParam("@vlFatura", Bcd);
        sp.addParam("@vlDesconto", Bcd);
        sp.addParam("@vlPago", Bcd);
        sp.addParam("@flPlano", Bool);
        sp.addParam("@idAcordo", Int);
        sp.addParam("@idPessoaBaixa", Int);
        sp.addParam("@idFilialBaixa", Int);
        sp.addParam("@idTipoFatura", Int);
        sp.addParam("@nmLoginConectado", Str, In, 50);
        sp.addParam("@Retorno", Int, dirRetorno);
    };
    fatura("SPIFatura", "dbo.SPIcntFatura", Out, Out);
    fatura("SPUFatura", "dbo.SPUcntFatura", In, InOut);
    auto& del = Declara("SPDFatura", "dbo.SPDcntFatura");
    del.addParam("Result", Int, ParamDir::ReturnValue);
    del.addParam("@idFatura", Int);
    del.addParam("@nmLoginConectado", Str);
    del.addParam("@Retorno", Int, Out);
}

void TDMPai::DeclaraRecorrenciaEToken() {
    auto& token = Declara("SP_AtualizaToken", "SP_AtualizaToken;1");
    token.addParam("@client_id", Str, In, 50);
    token.addParam("@token", Str);
    token.addParam("@qtdValidade", Int);
    token.addParam("@Retorno", Int, InOut);

    auto& tr = Declara("SPIcntRecorrenciaTransacao", "SPIcntRecorrenciaTransacao;1");
    tr.addParam("@idRecorrenciaTransacao", Int, InOut);
    tr.addParam("@idRecorrencia", Int);
    const std::pair<const char*, int> textos[] = {
        {"@command", 30}, {"@authCode", 30}, {"@orderID", 50}, {"@transactionID", 30},
        {"@transactionTimestamp", 23}, {"@responseCode", 30}, {"@returnCode", 30},
        {"@responseMessage", 30}, {"@errorMessage", 300}, {"@processorTransactionID", 30},
        {"@processorReferenceNumber", 30}};
    for (const auto& [nome, largura] : textos) tr.addParam(nome, Str, In, largura);
    tr.addParam("@dtTransacao", Dt);
    tr.addParam("@dtGerado", Dt);
    tr.addParam("@idUsuario", Int);
    tr.addParam("@flCancelamento", Bool);
    tr.addParam("@Retorno", Int, InOut);

    auto& rec = Declara("SPUcntRecorrencia", "SPUcntRecorrencia;1");
    rec.addParam("@idRecorrencia", Int);
    rec.addParam("@dsCustomerId", Str, In, 30);
    rec.addParam("@dsTokenCartao", Str, In, 30);
    rec.addParam("@cdNumeroCartao", Str, In, 4);
    rec.addParam("@nmTitularCartao", Str, In, 30);
    for (const char* d : {"@dtValidadeCartao", "@dtEnviado", "@dtAceitoCliente", "@dtCancelado"}) rec.addParam(d, Dt);
    rec.addParam("@Retorno", Int, InOut);
}

void TDMPai::DeclaraBoletoUnificado() {
    auto& mov = Declara("SPI_BoletoArquivoRemessa", "SPI_BoletoArquivoRemessa");
    mov.addParam("@idBoletoArquivoRemessa", Int, InOut);
    for (const char* p : {"@idBanco", "@idContaBancaria", "@idBoleto", "@idArquivoRemessa"}) mov.addParam(p, Int);
    mov.addParam("@cdMovimento", Str, In, 2);
    mov.addParam("@dtMovimento", Dt);
    mov.addParam("@idUsuarioMovimento", Int);
    mov.addParam("@Retorno", Int, InOut);

    auto& delMov = Declara("SPD_BoletoArquivoRemessa", "SPD_BoletoArquivoRemessa");
    for (const char* p : {"@idBanco", "@idContaBancaria", "@idBoletoArquivoRemessa"}) delMov.addParam(p, Int);
    delMov.addParam("@Retorno", Int, InOut);

    auto& del = Declara("SPD_Boleto", "SPD_Boleto");
    for (const char* p : {"@idBanco", "@idContaBancaria", "@idBoleto"}) del.addParam(p, Int);
    del.addParam("@Retorno", Int, InOut);

    auto& imp = Declara("SPU_Boleto_flImpresso", "SPU_Boleto_flImpresso");
    for (const char* p : {"@idBanco", "@idContaBancaria", "@idBoleto", "@flImpresso"}) imp.addParam(p, Int);
    imp.addParam("@Retorno", Int, InOut);
}

namespace {
// The slip contents from @dsLocalPagamento to @idFilialEmite, shared by SPU(bank)Boleto and SPIfinBoleto.
void conteudoDoBoleto(StoredProc& sp, int largAgencia, int largEspecieDoc, int largNossoNumero,
                      int largDsNossoNumero, int largCarteira) {
    sp.addParam("@dsLocalPagamento", Str, In, 90);
    sp.addParam("@nmCedente", Str, In, 50);
    sp.addParam("@cdCNPJCedente", Str, In, 20);
    sp.addParam("@dsAgenciaCodCedente", Str, In, largAgencia);
    sp.addParam("@cdCedente", Str, In, 10);
    sp.addParam("@dsEnderecoCedente", Str, In, 50);
    sp.addParam("@dtEmissao", Dt);
    sp.addParam("@dtDocumento", Dt);
    sp.addParam("@nnDocumento", Str, In, 25);
    sp.addParam("@cdEspecieDoc", Str, In, largEspecieDoc);
    sp.addParam("@nnEspecieDoc", Int);
    sp.addParam("@cdAceite", Str, In, 1);
    sp.addParam("@nnNossoNumero", Str, In, largNossoNumero);
    sp.addParam("@dsNossoNumero", Str, In, largDsNossoNumero);
    sp.addParam("@cdCarteira", Str, In, largCarteira);
    sp.addParam("@cdEspecie", Str, In, 2);
    sp.addParam("@vlDocumento", Bcd);
    sp.addParam("@dtVencimento", Dt);
    sp.addParam("@nmSacado", Str, In, 50);
    sp.addParam("@cdCPFSacado", Str, In, 15);
    sp.addParam("@nmEnderecoSacado", Str, In, 50);
    sp.addParam("@nnEnderecoSacado", Str, In, 10);
    sp.addParam("@nmBairroSacado", Str, In, 50);
    sp.addParam("@nmCidadeSacado", Str, In, 30);
    sp.addParam("@cdUFSacado", Str, In, 2);
    sp.addParam("@cdCEPSacado", Str, In, 10);
    sp.addParam("@cdCodBarras", Str, In, 50);
    sp.addParam("@dsLinhaDigitavel", Str, In, 60);
    for (int i = 1; i <= 6; ++i) sp.addParam(QStringLiteral("@dsInstrucoes%1").arg(i), Str, In, 75);
    sp.addParam("@idFilialEmite", Int);
}
// A slip's remittance movement: @idBoletoArquivoRemessa, the slip, the file, the movement and @Retorno.
void movimentoDeRemessa(StoredProc& sp, ParamDir dirChave, int largMovimento, ParamDir dirRetorno) {
    sp.addParam("@idBoletoArquivoRemessa", Int, dirChave);
    sp.addParam("@idBoleto", Int);
    sp.addParam("@idArquivoRemessa", Int);
    sp.addParam("@cdMovimento", Str, In, largMovimento);
    sp.addParam("@dtMovimento", Dt);
    sp.addParam("@idUsuarioMovimento", Int);
    sp.addParam("@Retorno", Int, dirRetorno);
}
}  // namespace

void TDMPai::DeclaraBoletosPorBanco() {
    for (const BancoBoleto& b : kBancos) {
        const QString base = QString::fromLatin1(b.prefixo) + QString::fromLatin1(b.infixo);
        const ParamDir saida = b.saidaSimples ? Out : InOut;
        const ParamDir retornoProprio = b.proprio && QLatin1String(b.prefixo) == QLatin1String("san") ? Out : InOut;

        auto& num = Declara("SPI" + base + "_nnNossoNumero", "SPI" + base + "_nnNossoNumero");
        num.addParam("@idBoleto", Int, saida);
        num.addParam("@nnNossoNumero", Str, saida, b.larguraNossoNumero);
        num.addParam("@idFatura", Int);
        num.addParam("@Retorno", Int, saida);

        const QString armazenado = b.proprio ? "SPU" + base + "2" : "SPU" + base;
        auto& cont = Declara("SPU" + base, armazenado);
        cont.addParam("@idBoleto", Int);
        conteudoDoBoleto(cont, 30, 2, b.larguraSlipNossoNumero, b.larguraDsNossoNumero, b.larguraCarteira);
        cont.addParam("@dtPago", Dt);
        cont.addParam("@dtCredito", Dt);
        cont.addParam("@vlLiquido", Bcd);
        cont.addParam("@dtTarifa", Dt);
        cont.addParam("@vlTarifa", Bcd);
        cont.addParam("@dtProcessamento", Dt);
        cont.addParam("@idUsuarioProcessa", Int);
        cont.addParam("@idFatura", Int);
        cont.addParam("@flImpresso", Bool);
        cont.addParam("@flSacadoPessoaFisica", Bool);
        if (b.proprio) {
            cont.addParam("@vlDesconto", Bcd);
            cont.addParam("@dtLimiteDesconto", Dt);
        }
        cont.addParam("@Retorno", Int, b.proprio ? Out : InOut);

        const QString prefixo = QString::fromLatin1(b.prefixo);
        const bool bra = prefixo == QLatin1String("bra") && !b.proprio;
        auto& imp = Declara("SPU" + base + "_flImpresso", "SPU" + base + "_flImpresso");
        imp.addParam("@idBoleto", Int);
        imp.addParam("@flImpresso", bra ? Bool : Int);
        imp.addParam("@Retorno", Int, bra || retornoProprio == Out ? Out : InOut);

        movimentoDeRemessa(Declara("SPI" + base + "ArquivoRemessa", "SPI" + base + "ArquivoRemessa"),
                           retornoProprio == Out ? Out : InOut, bra ? 0 : 2, bra || retornoProprio == Out ? Out : InOut);

        auto& delMov = Declara("SPD" + base + "ArquivoRemessa", "SPD" + base + "ArquivoRemessa");
        delMov.addParam("@idBoletoArquivoRemessa", Int);
        delMov.addParam("@Retorno", Int, bra || retornoProprio == Out ? Out : InOut);

        auto& del = Declara("SPD" + base, "SPD" + base);
        del.addParam("@idBoleto", Int);
        del.addParam("@Retorno", Int, retornoProprio);

        // PIX data: every slip bank but Bradesco (both accounts) and Banco do Brasil.
        if (prefixo != QLatin1String("bra") && prefixo != QLatin1String("bb")) {
            QString comp = b.proprio ? "SPU" + base + "_PIX" : "SPU" + base + "_Pix";
            QString proc = comp;
            if (prefixo == QLatin1String("itau")) proc = "SPUitauBoleto_PIX2";
            auto& pix = Declara(comp, proc);
            pix.addParam("@idBoleto", Int);
            pix.addParam("@codQrCode", Str, In, 400);
            pix.addParam("@codUrlQrCode", Str, In, 100);
            if (prefixo == QLatin1String("san") || prefixo == QLatin1String("itau")) {
                pix.addParam("@dsLinhaDigitavel", Str, In, 54);
                pix.addParam("@cdCodBarras", Str, In, 47);
            }
            pix.addParam("@Retorno", Int, retornoProprio);
        }
    }
    // A change of a remittance movement: Itaú and the unified tables.
    for (const char* banco : {"itau", "fin"}) {
        const QString base = QStringLiteral("SPU%1BoletoArquivoRemessa").arg(QLatin1String(banco));
        movimentoDeRemessa(Declara(base, base), In, 2, InOut);
    }
    // The unified tables ("fin").
    movimentoDeRemessa(Declara("SPIfinBoletoArquivoRemessa", "SPIfinBoletoArquivoRemessa"), InOut, 2, InOut);

    auto& impFin = Declara("SPUfinBoleto_flImpresso", "SPUfinBoleto_flImpresso");
    impFin.addParam("@idBoleto", Int);
    impFin.addParam("@flImpresso", Int);
    impFin.addParam("@Retorno", Int, InOut);

    auto& fin = Declara("SPIfinBoleto", "SPIfinBoleto");
    fin.addParam("@idBoleto", Int, InOut);
    fin.addParam("@idBoletoAntigo", Int);
    fin.addParam("@idBanco", Int);
    fin.addParam("@nmBanco", Str, In, 80);
    fin.addParam("@idContaBancaria", Int);
    fin.addParam("@idFatura", Int);
    fin.addParam("@cdBanco", Str, In, 6);
    conteudoDoBoleto(fin, 20, 3, 25, 25, 3);
    fin.addParam("@flImpresso", Bool);
    fin.addParam("@flSacadoPessoaFisica", Bool);
    fin.addParam("@codQrCode", Str, In, 400);
    fin.addParam("@codUrlQrCode", Str, In, 100);
    fin.addParam("@flBoletoPago", Bool);
    fin.addParam("@Retorno", Int, InOut);

    auto& finPix = Declara("SPUfinBoleto_PIX", "SPUfinBoleto_PIX");
    finPix.addParam("@idBoleto", Int);
    finPix.addParam("@codQrCode", Str, In, 400);
    finPix.addParam("@codUrlQrCode", Str, In, 100);
    finPix.addParam("@dsLinhaDigitavel", Str, In, 54);
    finPix.addParam("@cdCodBarras", Str, In, 47);
    finPix.addParam("@nnNossoNumero", Str, In, 25);
    finPix.addParam("@Retorno", Int, Out);
}

void TDMPai::DeclaraDebitosPorBanco() {
    for (const char* banco : {"bb", "itau", "caixa", "bra"}) {
        const QString b = QString::fromLatin1(banco);
        const bool caixa = b == QLatin1String("caixa");

        auto& num = Declara("SPI" + b + "Debito_nnNossoNumero", "SPI" + b + "Debito_nnNossoNumero");
        num.addParam("@idDebito", Int, InOut);
        num.addParam("@nnNossoNumero", Str, InOut, 11);
        num.addParam("@idFatura", Int);
        num.addParam("@Retorno", Int, InOut);

        auto& cont = Declara("SPU" + b + "Debito", "SPU" + b + "Debito");
        cont.addParam("@idDebito", Int);
        cont.addParam("@nmCedente", Str, In, 50);
        cont.addParam("@cdCedente", Str, In, 10);
        cont.addParam("@dtEmissao", Dt);
        cont.addParam("@dtDocumento", Dt);
        cont.addParam("@nnDocumento", Str, In, 25);
        cont.addParam("@nnNossoNumero", Str, In, 11);
        cont.addParam("@vlDocumento", Bcd);
        cont.addParam("@dtVencimento", Dt);
        cont.addParam("@idFilialEmite", Int);
        cont.addParam("@dtPago", Dt);
        cont.addParam("@dtCredito", Dt);
        cont.addParam("@vlLiquido", Bcd);
        cont.addParam("@dtTarifa", Dt);
        cont.addParam("@vlTarifa", Bcd);
        cont.addParam("@dtProcessamento", Dt);
        cont.addParam("@idUsuarioProcessa", Int);
        cont.addParam("@idFatura", Int);
        cont.addParam("@flSacadoPessoaFisica", Bool);
        cont.addParam("@cdCPFBancoDebito", Str, In, 11);
        cont.addParam("@cdAgenciaBancoDebito", Str, In, 10);
        cont.addParam("@cdContaBancoDebito", Str, In, caixa ? 14 : 10);
        if (caixa) cont.addParam("@cdContaOperacao", Str, In, 4);
        cont.addParam("@Retorno", Int, InOut);

        auto& mov = Declara("SPI" + b + "DebitoArquivoRemessa", "SPI" + b + "DebitoArquivoRemessa");
        mov.addParam("@idDebitoArquivoRemessa", Int, InOut);
        mov.addParam("@idDebito", Int);
        mov.addParam("@idArquivoRemessa", Int);
        mov.addParam("@cdMovimento", Str, In, 1);
        mov.addParam("@dtMovimento", Dt);
        mov.addParam("@idUsuarioMovimento", Int);
        mov.addParam("@Retorno", Int, InOut);

        auto& delMov = Declara("SPD" + b + "DebitoArquivoRemessa", "SPD" + b + "DebitoArquivoRemessa");
        delMov.addParam("@idDebitoArquivoRemessa", Int);
        delMov.addParam("@Retorno", Int, InOut);

        auto& del = Declara("SPD" + b + "Debito", "SPD" + b + "Debito");
        del.addParam("@idDebito", Int);
        del.addParam("@Retorno", Int, InOut);
    }
}
