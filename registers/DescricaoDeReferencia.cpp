/*
 * Keeps one constant table of what tells the small reference registers apart, and answers
 * questions about it. An entry is found by window class through DescricaoDe, and it turns its
 * procedure parameters into table columns by looking them up in the column list kept for its
 * table. Both lookups throw when nothing matches. While the program starts, the same table also
 * feeds the window and button codes to the catalogue of operations.
 */
#include "registers/DescricaoDeReferencia.h"

#include "app/CatalogoDeOperacoes.h"
#include "registers/procedures/TabelasDeReferencia.h"

#include <stdexcept>

namespace qrv::registers {

namespace {

using C = TipoDeCampo;
using B = ModoDeBusca;
using qrv::ui::TBooleanColumn;

// The phrases carry their own article and gender because MensagemDeDuplicidade pastes them
// unchanged: the first after the verb, the second after "já existe", the third after "localize".
// kDescricoes keeps the address of these constants, so they must live as long as it does.
const Duplicidade kEstadoCivil{"este Estado Cívil", "um Estado Cívil", "o Estado Cívil"};
// The last value makes names that differ only in their outer blanks count as duplicates; the other
// two leave it at false.
const Duplicidade kProfissao{"esta Profissão", "uma Profissão", "a Profissão", true};
const Duplicidade kReligiao{"esta Religião", "uma Religião", "a Religião"};

// 'SIM' or 'NÃO' by a flag, as the grids of these registers show it.
#define QRV_SIM_NAO(flag) "CASE WHEN " flag " = 1 THEN 'SIM' ELSE 'NÃO' END"

// The designated initializers must follow the order of the struct's fields, and a field left out
// takes the header's default: TfrmCadTipoJazigo names no limite and gets 20, while
// TfrmCadTipoAposentadoria writes 0 to list every row. In TfrmCadTipoEvento a row with neither
// drawer flag set shows item 1 of rgGavetas, "@flDesocupaGaveta", and one with both set shows item
// 0, as the first mark wins. Texts are kept as bare pointers, so they must be literals or
// otherwise outlive the table.
const std::vector<DescricaoDeReferencia> kDescricoes{
    {.classe = "TfrmCadCartorio",
     .tabela = "qrvCartorio",
     .chave = "idCartorio",
     .campos = {{"edtNome", C::Texto, "@nmCartorio"}, {"edtDados", C::Texto, "@dsOutrosDados"}},
     .busca = {{"Cartório", "nmCartorio", B::Inicio}},
     .grade = {{"nmCartorio", "Cartório", 450}},
     .limite = 20,
     .nomeVazio = "O Nome do Cartório é Obrigatório!"},
    {.classe = "TfrmCadEstadoCivil",
     .tabela = "tbgEstadoCivil",
     .chave = "idEstadoCivil",
     .campos = {{"edtNome", C::Texto, "@dsEstadoCivil", false}},
     .busca = {{"Descrição", "dsEstadoCivil"}},
     .grade = {{"dsEstadoCivil", "Estado Cívil", 500}},
     .limite = 100,
     .nomeVazio = "O nome do Estado Cívil Não pode ser Nulo!",
     .duplicidade = &kEstadoCivil,
     .codigoJanela = 102025000,
     .codigosBotoes = {102025001, 102025002, 102025005}},
    {.classe = "TfrmCadProfissao",
     .tabela = "tbgProfissao",
     .chave = "idProfissao",
     .campos = {{"edtNome", C::Texto, "@nmProfissao"}, {"chkAposentado", C::Caixa, "@flAposentado"}},
     .busca = {{"Nome", "nmProfissao", B::QualquerParte, true}, {"Aposentado (1 = SIM)", "flAposentado", B::Inteiro, true}},
     .grade = {{"nmProfissao", "Profissão", 400}, {"flAposentado", "Aposentado", 100, TBooleanColumn}},
     .limite = 25,
     .nomeVazio = "O nome da Profissão Não pode ser Nulo!",
     .duplicidade = &kProfissao,
     .codigoJanela = 102024000,
     .codigosBotoes = {102024001, 102024002, 102024005}},
    {.classe = "TfrmCadReligiao",
     .tabela = "tbgReligiao",
     .chave = "idReligiao",
     .campos = {{"edtNome", C::Texto, "@nmReligiao", false}, {"mmoCerimonial", C::Texto, "@dsCerimonial", false}},
     .busca = {{"Nome", "nmReligiao"}, {"Cerimonial", "dsCerimonial"}},
     .grade = {{"nmReligiao", "Religião", 500}},
     .limite = 100,
     .nomeVazio = "O nome da religião Não pode ser Nulo!",
     .duplicidade = &kReligiao},
    {.classe = "TfrmCadTipoAposentadoria",
     .tabela = "tbgTipoAposentadoria",
     .chave = "idTipoAposentadoria",
     .campos = {{"edtNome", C::Texto, "@nmTipoAposentadoria", false}, {"chkGeraBeneficio", C::Caixa, "@flGeraBeneficio"}},
     .busca = {{"Nome", "nmTipoAposentadoria"}},
     .grade = {{"TipoDeAposentadoria", "Tipo de Aposentadoria", 300, qrv::ui::TSemFormato, "nmTipoAposentadoria"},
               {"GeraBeneficio", "Gera Benfício", 100, qrv::ui::TSemFormato,
                "CASE WHEN flGeraBeneficio = 1 THEN 'Sim' ELSE 'Não' END"}},
     .limite = 0,
     .focoNoNome = false,
     .codigosBotoes = {102030121, 102030122, 102030125}},
    {.classe = "TfrmCadTipoJazigo",
     .tabela = "qrvTipoJazigo",
     .chave = "idTipoJazigo",
     .campos = {{"edtNome", C::Texto, "@nmTipoJazigo"},
                {"edtQtdGavetas", C::Inteiro, "@qtGavetas"},
                {"chkVertical", C::Caixa, "@flVertical"},
                {"chkHorizontal", C::Caixa, "@flHorizontal"},
                {"chkDesativado", C::Caixa, "@flDesativado"}},
     .busca = {{"Tipo de Jazigo", "nmTipoJazigo", B::Inicio}},
     .grade = {{"nmTipoJazigo", "Tipo", 250},
               {"qtGavetas", "Qtd. Gaveta", 100},
               {"TipoVertical", "Tipo Vertical", 100, qrv::ui::TSemFormato, QRV_SIM_NAO("flVertical")},
               {"TipoHorizontal", "Tipo Horizontal", 100, qrv::ui::TSemFormato, QRV_SIM_NAO("flHorizontal")},
               {"Desativado", "Desativado", 100, qrv::ui::TSemFormato, QRV_SIM_NAO("flDesativado")}},
     .nomeVazio = "O nome do tipo de jazigo é obrigatório!"},
    {.classe = "TfrmCadTipoEvento",
     .tabela = "qrvTipoEvento",
     .chave = "idTipoEvento",
     .campos = {{"edtNome", C::Texto, "@nmTipoEvento"},
                {"chkMensagem", C::Caixa, "@flMensagem"},
                {.controle = "rgTipo",
                 .tipo = C::Opcoes,
                 .parametrosDasOpcoes = {"@flCadastraFalecido", "@flCadastraMembroCorpo", "@flLocalizaFalecido",
                                         "@flLocalizaMembroCorpo"}},
                {.controle = "rgGavetas",
                 .tipo = C::Opcoes,
                 .parametrosDasOpcoes = {"@flOcupaGaveta", "@flDesocupaGaveta"},
                 .opcaoSemMarca = 1,
                 .exigeEscolha = "Informe se Ocupa/Desocupa Gaveta!",
                 .primeiraMarcaVence = true},
                {"edtComissao", C::Decimal, "@vlComissao"}},
     .busca = {{"Tipo de Evento", "nmTipoEvento", B::Inicio}},
     .grade = {{"nmTipoEvento", "Tipo Evento", 400}, {"flOcupaGaveta", "Ocupa Gaveta", 100, TBooleanColumn}},
     .nomeVazio = "Informe o Nome do Tipo do Evento!"},
    {.classe = "TfrmCadTipoSepultamento",
     .tabela = "qrvTipoSepultamento",
     .chave = "idTipoSepultamento",
     .campos = {{"edtNome", C::Texto, "@dsTipoSepultamento"}},
     .busca = {{"Tipo Sepultamento", "dsTipoSepultamento"}},
     .grade = {{"TipoSepultamento", "Tipo Sepultamento", 450, qrv::ui::TSemFormato, "dsTipoSepultamento"}},
     .nomeVazio = "O nome do Tipo de Sepultamento é Obrigatório!"},
    {.classe = "TfrmCadTipoItem",
     .tabela = "qrvTipoItem",
     .chave = "idTipoItem",
     .campos = {{"edtNome", C::Texto, "@nmTipoItem"},
                {"chkExigeContrato", C::Caixa, "@flExigeContrato"},
                {"chkVertical", C::Caixa, "@flVertical"}},
     .busca = {{"Tipo de Item", "nmTipoItem"}},
     .grade = {{"nmTipoItem", "Tipo Item", 350}, {"flExigeContrato", "Exige Contrato", 100, TBooleanColumn}},
     .nomeVazio = "O nome do Tipo de Item é obrigatório!"},
    {.classe = "TfrmCadTipoProtocolo",
     .tabela = "qrvTipoProtocolo",
     .chave = "idTipoProtocolo",
     .campos = {{"edtNome", C::Texto, "@nmTipoProtocolo"}},
     .busca = {{"Tipo de Protocolo", "nmTipoProtocolo"}},
     .grade = {{"TipoProtocolo", "Tipo de Protocolo", 350, qrv::ui::TSemFormato, "nmTipoProtocolo"}},
     .nomeVazio = "O nome do Tipo de Protocolo é Obrigatório!"},
    {.classe = "TfrmCadTipoAnexo",
     .tabela = "qrvTipoAnexo",
     .chave = "idTipoAnexo",
     .campos = {{"edtTipoAnexo", C::Texto, "@nmTipoAnexo"}},
     .busca = {{"Tipo Anexo", "nmTipoAnexo", B::QualquerParte, true}},
     .grade = {{"nmTipoAnexo", "Tipo de Anexo", 350}},
     .limite = 25,
     .nomeVazio = "O nome do Tipo de Anexo Não pode estar vazio!"},
    {.classe = "TfrmCadStatus",
     .tabela = "qrvStatus",
     .chave = "idStatus",
     .campos = {{"edtNome", C::Texto, "@nmStatus"}, {"edtDescricao", C::Texto, "@dsStatus"}, {"chkAtivo", C::Caixa, "@flAtivo"}},
     .busca = {{"Status", "nmStatus"}},
     .grade = {{"Status", "Status", 450, qrv::ui::TSemFormato, "nmStatus"},
               {"Ativo", "Ativo", 150, qrv::ui::TSemFormato, QRV_SIM_NAO("flAtivo")}},
     .nomeVazio = "O Nome do Status é Obrigatório!",
     .focaNomeRecusado = false},
    {.classe = "TfrmCadTipoContrato",
     .tabela = "qrvTipoContrato",
     .chave = "idTipoContrato",
     .campos = {{"edtNome", C::Texto, "@nmTipoContrato"}, {"mmoDescricao", C::Texto, "@dsTipoContrato"}},
     .busca = {{"Tipo de Contrato", "nmTipoContrato"}},
     .grade = {{"TipoContrato", "Tipo de Contrato", 450, qrv::ui::TSemFormato, "nmTipoContrato"}}},
    {.classe = "TfrmCadServicoPrestado",
     .tabela = "qrvServicoPrestado",
     .chave = "idServico",
     .campos = {{"edtNome", C::Texto, "@nmServico", true, true}, {"chkDesativado", C::Caixa, "@flDesativado"}},
     .busca = {{"Serviço", "nmServico"}},
     .grade = {{"nmServico", "Serviço", 450},
               {"Ativo", "Ativo", 150, qrv::ui::TSemFormato, "CASE WHEN flDesativado = 1 THEN 'Não' ELSE 'Sim' END"}},
     .limite = 30,
     .nomeVazio = "Informe o Nome do Serviço!"},
};

#undef QRV_SIM_NAO

// The window and button codes of these registers enter the catalogue of operation codes.
const bool kCodigosRegistrados = [] {
    // Runs while this file's constants are initialized, in the order they are written, so
    // kDescricoes is already built here. Moved above the table, the loop would read a vector not
    // yet constructed.
    for (const auto& d : kDescricoes) {
        const char* nome = d.classe;
        // Positions 0, 1 and 2 are the insert, alter and delete buttons, registered under the
        // window's class name. TfrmCadProfissao gives 102024000 for the window, then 102024001,
        // 102024002 and 102024005; an entry that sets no codes passes zeros.
        qrv::app::RegistraOperacoes({{d.codigoJanela, nome},
                                     {d.codigosBotoes[0], nome},
                                     {d.codigosBotoes[1], nome},
                                     {d.codigosBotoes[2], nome}});
    }
    return true;
}();

}  // namespace

// Walks the columns listed for this table and returns the one whose parameter matches exactly,
// letter case and the leading "@" included. The parameter must not be null, since the error text
// is built from it.
QString DescricaoDeReferencia::colunaDoParametro(const char* parametro) const {
    const TabelaDeReferencia* t = TabelaDeReferenciaDe(QLatin1String(tabela));
    if (t)
        for (const auto& col : t->colunas)
            if (qstrcmp(col.parametro, parametro) == 0) return QLatin1String(col.coluna);
    // Reached both when the table is not listed and when it lists no such parameter. Either is a
    // mismatch between kDescricoes and the table list, not something a user typed, hence a
    // logic_error.
    throw std::logic_error(std::string("Parâmetro sem coluna na tabela ") + tabela + ": " + parametro);
}

// The key comes first, then the fields in the order of campos, a radio group giving one column per
// option in its place. For TfrmCadTipoEvento that makes ten: key, name, message flag, four flags
// of rgTipo, two of rgGavetas and the commission.
QStringList DescricaoDeReferencia::colunas() const {
    QStringList out{QLatin1String(chave)};
    for (const auto& campo : campos) {
        // A radio group has a null parametro, which colunaDe cannot take; its columns come from
        // the loop below, which does nothing for the other kinds because their option list is
        // empty.
        if (campo.tipo != TipoDeCampo::Opcoes) out << colunaDe(campo);
        for (const char* opcao : campo.parametrosDasOpcoes) out << colunaDoParametro(opcao);
    }
    return out;
}

const std::vector<DescricaoDeReferencia>& DescricoesDeReferencia() { return kDescricoes; }

// Compares names letter for letter, case included, and returns a reference into kDescricoes, so
// the caller must not expect a copy of its own. The table is filled at startup: another file's
// static initializer cannot count on finding it ready.
const DescricaoDeReferencia& DescricaoDe(const QString& classe) {
    for (const auto& d : kDescricoes)
        if (classe == QLatin1String(d.classe)) return d;
    throw std::out_of_range("sem descrição de cadastro: " + classe.toStdString());
}

// The verb fills both %1 marks, in the refusal and in the advice. kProfissao with inclusao false
// reads "Não é permitido alterar esta Profissão pois já existe uma Profissão com este nome." and
// ends in "ao invés de alterar."
QString MensagemDeDuplicidade(const Duplicidade& d, bool inclusao) {
    const QString acao = inclusao ? QStringLiteral("incluir") : QStringLiteral("alterar");
    // The phrases hold accented letters in UTF-8, which a Latin-1 reading would garble. One arg
    // call with all four texts replaces the marks in a single pass, so a percent sign inside a
    // phrase would be left alone.
    return QStringLiteral("Não é permitido %1 %2 pois já existe %3 com este nome.\n\n"
                          "Clique no botão 'Cancelar' e depois localize %4 desejada ao invés de %1.")
        .arg(acao, QString::fromUtf8(d.este), QString::fromUtf8(d.um), QString::fromUtf8(d.o));
}

}  // namespace qrv::registers
