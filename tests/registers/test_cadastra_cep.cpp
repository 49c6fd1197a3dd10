// The postal-code registration of a street against a local double of the postal-code service: the
// lookups by address (one per word of the street's name, every piece percent-encoded) and by CEP,
// picking a row and saving the CEP, and what the dialog does when nothing is found, when the reply
// cannot be read, when the service answers an error or does not answer in time.
#include "EnderecosDeTeste.h"
#include "app/Local.h"
#include "platform/core/IniFile.h"
#include "platform/net/Curl.h"
#include "registers/BuscaDeEnderecos.h"
#include "registers/ufrmCadastraCEP.h"
#include "support/ServidorHttpLocal.h"

#include <QTemporaryDir>

using Resposta = ServidorHttpLocal::Resposta;

namespace {

// One address as the service writes it, in UTF-8. The texts go in unescaped, so they must hold no
// characters special to XML.
QByteArray endereco(const QString& cep, const QString& logradouro, const QString& bairro, const QString& cidade = "São José dos Campos") {
    return QString("<endereco><cep>%1</cep><logradouro>%2</logradouro><complemento></complemento><unidade></unidade>"
                   "<bairro>%3</bairro><localidade>%4</localidade><uf>SP</uf><ibge>3549904</ibge></endereco>")
        .arg(cep, logradouro, bairro, cidade)
        .toUtf8();
}

// An empty list still gives a well-formed reply with status 200. It is the second way of finding
// nothing, beside kNaoEncontrado.
Resposta lista(const QList<QByteArray>& enderecos) {
    QByteArray corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep><enderecos>";
    for (const QByteArray& e : enderecos) corpo += e;
    return Resposta{200, corpo + "</enderecos></xmlcep>"};
}

// The status is 200 here as well, so the dialog can tell that nothing was found only from the
// body.
const Resposta kNaoEncontrado{200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep><erro>true</erro></xmlcep>"};

// Replies are registered under the decoded path, while pedidos() returns the paths
// percent-encoded, as they were sent. The word is followed by three blanks.
const QString kCaminhoDas = "/ws/SP/São José dos Campos/DAS   /xml/";
const QString kCaminhoFlores = "/ws/SP/São José dos Campos/FLORES   /xml/";

class CadastraCEP : public EnderecosDeTeste {
protected:
    void SetUp() override {
        EnderecosDeTeste::SetUp();
        local->nmLogin = "maria";
        local->Ini = std::make_unique<qrv::IniFile>(pasta.filePath("Config.ini"));
        // The dialog takes the service's address from the configuration, so this has to be written
        // before one is opened.
        local->Ini->writeString("ServicoDeCEP", "Endereco", servico.endereco());
        local->Ini->writeInteger("Rede", "TempoLimite", 20000);  // no test waits for it: room for a busy machine
        const int sp = estado("São Paulo", "SP");
        const int sjc = cidade("São José dos Campos", sp);
        centro = bairro("Centro", sjc);
        idDistrito = distrito("Eugênio de Melo", sjc);
        // This is the CEP mask with nothing typed: five blanks, the hyphen and three blanks. The
        // street therefore starts without a CEP.
        rua = logradouro("RUA DAS FLORES", centro, "     -   ");
        qrv::db::Query q(con());
        // The street starts approved and with a district, so that a test can see the approval
        // being withdrawn by a save and the district being kept.
        q.setSql("UPDATE tbgLogradouro SET idDistrito = :d, flHomologado = 1 WHERE idLogradouro = :id");
        q.bind("d", idDistrito).bind("id", rua).exec();
    }
    // Four addresses in two replies, with 12210-000 for Rua das Flores in both, so the list should
    // end up with three rows.
    void respondeAsDuasPalavras() {
        servico.responde(kCaminhoDas, lista({endereco("12210-000", "Rua das Flores", "Centro"),
                                             endereco("12243-000", "Travessa das Acácias", "Vila Adyana")}));
        servico.responde(kCaminhoFlores, lista({endereco("12210-000", "Rua das Flores", "Centro"),
                                                endereco("12242-000", "Rua das Flores", "Jardim Esplanada")}));
    }
    // Shows the dialog on the street; `age` drives it and returns its result.
    int abre(const std::function<int(TfrmCadastraCEP&)>& age) {
        TfrmCadastraCEP dialogo;
        // The key must be set before show, because opening the dialog already reads the street and
        // runs the lookups for its name.
        dialogo.idLogradouro = rua;
        dialogo.show();
        const int r = age(dialogo);
        return r;
    }
    // The columns are state, city, neighbourhood, street, complement and CEP, in that order.
    static QStringList linha(const QTreeWidget* lista, int i) {
        QStringList textos;
        for (int c = 0; c < lista->columnCount(); ++c) textos << lista->topLevelItem(i)->text(c);
        return textos;
    }
    // Reads the CEP from the table and not from the dialog, so it shows what was really saved.
    QString cep() { return valor("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :id", {{"id", rua}}).toString(); }

    QTemporaryDir pasta;
    ServidorHttpLocal servico;
    int centro = 0, idDistrito = 0, rua = 0;
};

}  // namespace

TEST_F(CadastraCEP, TheAddressesOfEachWordAreListedOnceAndThePickedCepIsSaved) {
    respondeAsDuasPalavras();
    const int r = abre([this](TfrmCadastraCEP& d) {
        EXPECT_EQ(d.windowTitle(), "Cadastro de CEP");
        EXPECT_EQ(ctl<QLabel>(d, "lblNmLogradouro")->text(), "RUA DAS FLORES");
        EXPECT_EQ(ctl<QLabel>(d, "lblNmBairro")->text(), "Centro");
        EXPECT_EQ(ctl<QLabel>(d, "lblNmCidade")->text(), QString("São José dos Campos - SP"));
        // One lookup per word after the street type, every piece encoded, three blanks after the word.
        EXPECT_EQ(servico.pedidos(),
                  (QStringList{"/ws/SP/S%C3%A3o%20Jos%C3%A9%20dos%20Campos/DAS%20%20%20/xml/",
                               "/ws/SP/S%C3%A3o%20Jos%C3%A9%20dos%20Campos/FLORES%20%20%20/xml/"}));
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 3);
        // Expectations do not stop a test, and reading a missing row below would go through a null
        // pointer, so the lambda leaves early.
        if (d.lsvEnderecos->topLevelItemCount() != 3) return d.result();
        EXPECT_EQ(linha(d.lsvEnderecos, 0),
                  (QStringList{"SP", "São José dos Campos", "Centro", "Rua das Flores", "", "12210-000"}));
        // This row came with the second lookup yet stands before the Acácias of the first, so the
        // rows are not simply in order of arrival.
        EXPECT_EQ(linha(d.lsvEnderecos, 1).at(2), "Jardim Esplanada");
        EXPECT_EQ(linha(d.lsvEnderecos, 2).at(3), QString("Travessa das Acácias"));
        // Selecting a row is what copies its CEP into the edit; OK then saves the edit's CEP.
        d.lsvEnderecos->topLevelItem(1)->setSelected(true);
        EXPECT_EQ(d.edtCEP->text(), "12242-000");
        d.btnOK->click();
        return d.result();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    EXPECT_EQ(cep(), "12242-000");
    const QVariantMap id{{"id", rua}};
    // The approval set to 1 in SetUp is back to 0 after the save, while neighbourhood, district
    // and name below stay as they were.
    EXPECT_EQ(valor("SELECT flHomologado FROM tbgLogradouro WHERE idLogradouro = :id", id).toInt(), 0);
    EXPECT_EQ(valor("SELECT idBairro FROM tbgLogradouro WHERE idLogradouro = :id", id).toInt(), centro);
    EXPECT_EQ(valor("SELECT idDistrito FROM tbgLogradouro WHERE idLogradouro = :id", id).toInt(), idDistrito);
    EXPECT_EQ(valor("SELECT nmLogradouro FROM tbgLogradouro WHERE idLogradouro = :id", id), "RUA DAS FLORES");
    EXPECT_EQ(valor("SELECT nmLoginAlteracao FROM tbgLogradouro WHERE idLogradouro = :id", id), "maria");
}

TEST_F(CadastraCEP, ACepTypedIsLookedUpOnLeavingTheEditAndOkNeedsAnAddressFound) {
    respondeAsDuasPalavras();
    // A lookup by CEP sends the digits without the hyphen, and its reply carries the address
    // directly in the root element instead of in a list.
    servico.responde("/ws/12245000/xml/",
                     Resposta{200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmlcep><cep>12245-000</cep>"
                                   "<logradouro>Rua das Flores</logradouro><complemento>até 300</complemento>"
                                   "<bairro>Vila Ema</bairro><localidade>São José dos Campos</localidade><uf>SP</uf>"
                                   "</xmlcep>"});
    servico.responde("/ws/12999999/xml/", kNaoEncontrado);
    const int r = abre([this](TfrmCadastraCEP& d) {
        // Partly typed: no lookup, and OK refuses it.
        d.edtCEP->setText("12245");
        sai(d.edtCEP);
        // The three rows from the opening are still listed, so the refusal that follows is due to
        // the incomplete CEP and not to an empty list.
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 3);
        d.btnOK->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString("Digite um CEP válido!"));

        // Not known to the service: the list is emptied and OK refuses.
        d.edtCEP->setText("12999-999");
        sai(d.edtCEP);
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 0);
        // The earlier refusal had the same text, so the messages are cleared to prove that this
        // click produced a new one.
        dialogos->limpa();
        d.btnOK->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString("Digite um CEP válido!"));
        EXPECT_TRUE(d.isVisible());

        // Known: one row with the CEP as typed.
        d.edtCEP->setText("12245-000");
        sai(d.edtCEP);
        EXPECT_EQ(servico.pedidos().last(), "/ws/12245000/xml/");
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 1);
        EXPECT_EQ(linha(d.lsvEnderecos, 0),
                  (QStringList{"SP", "São José dos Campos", "Vila Ema", "Rua das Flores", "até 300", "12245-000"}));
        // Leaving it again does not ask once more.
        const int pedidos = servico.pedidos().size();
        // The text has not changed since the last lookup, so the number of requests must stay the
        // same.
        sai(d.edtCEP);
        EXPECT_EQ(servico.pedidos().size(), pedidos);
        d.btnOK->click();
        return d.result();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    EXPECT_EQ(cep(), "12245-000");
}

TEST_F(CadastraCEP, AWordWithoutAddressesAddsNothingAndNoAddressAtAllIsSaid) {
    // One word is unknown and the other finds an address: a partial result counts as success and
    // brings no message.
    servico.responde(kCaminhoDas, kNaoEncontrado);
    servico.responde(kCaminhoFlores, lista({endereco("12242-000", "Rua das Flores", "Jardim Esplanada")}));
    abre([this](TfrmCadastraCEP& d) {
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 1);
        return d.result();
    });
    // From here both words find nothing, one through the error element and the other through an
    // empty list, and only then does the dialog say so.
    servico.responde(kCaminhoFlores, lista({}));
    abre([this](TfrmCadastraCEP& d) {
        EXPECT_EQ(dialogos->ultimaMensagem(), QString("CEP não Encontrato"));
        EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 0);
        EXPECT_TRUE(d.edtCEP->isEnabled());  // a CEP can still be typed
        return d.result();
    });
}

TEST_F(CadastraCEP, AFailingServiceIsReportedAndChangesNothing) {
    struct Caso {
        const char* nome;
        Resposta resposta;
        QString mensagem;
    };
    // A hostile reply nested 30,000 levels deep, and a well-formed list of addresses too long to be
    // the service's (6,000 addresses, some 1.5 MB).
    const QByteArray aninhada = "<?xml version=\"1.0\"?><xmlcep>" + QByteArray("<a>").repeated(30000) +
                                QByteArray("</a>").repeated(30000) + "</xmlcep>";
    QList<QByteArray> muitos;
    // The number is padded to three digits: i = 7 gives 12007-000, and i = 1007 gives it again.
    // Repeats do no harm, as the reply is to be refused for its size.
    for (int i = 0; i < 6000; ++i) muitos << endereco(QString("12%1-000").arg(i % 1000, 3, 10, QChar('0')), "Rua das Flores", "Centro");
    // Each case pairs a reply with the exact message it must bring. The HTML page leaves its
    // elements open, so it is not well-formed XML, and the reply with a DTD is refused as a whole
    // instead of having its entity expanded.
    const std::vector<Caso> casos{
        {"resposta aninhada demais", Resposta{200, aninhada},
         "O serviço de CEP devolveu uma resposta com mais de 32 níveis de elementos, que foi recusada."},
        {"resposta grande demais", lista(muitos),
         "A resposta do serviço de CEP passou do tamanho máximo aceito e foi recusada."},
        {"resposta ilegível", Resposta{200, "<html><body>Serviço indisponível"},
         "O serviço de CEP devolveu uma resposta que não pôde ser lida."},
        {"resposta com DTD",
         Resposta{200, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                       "<xmlcep><enderecos><endereco><cep>&e;</cep></endereco></enderecos></xmlcep>"},
         "O serviço de CEP devolveu uma resposta que não pôde ser lida."},
        {"estado de erro", Resposta{500, "erro interno"}, "O serviço de CEP respondeu com erro (HTTP 500)."},
        // Answers only once the double goes away, long after the time-out.
        {"sem resposta a tempo", Resposta{200, lista({}).corpo, "application/xml", 600000},
         "O serviço de CEP não respondeu dentro do tempo limite."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A short time-out only where the service is silent: a busy machine never turns the other
        // failures into a time-out.
        local->Ini->writeInteger("Rede", "TempoLimite", c.resposta.atrasoMs > 0 ? 400 : 20000);
        // This reply serves paths that have none of their own. No path is registered in this test,
        // so it answers the lookups by word as well as the one by CEP.
        servico.respondeOutros(c.resposta);
        dialogos->limpa();
        const int r = abre([&c, this](TfrmCadastraCEP& d) {
            // The street's name has two words to look up, yet the failure must be reported once,
            // not once per word.
            EXPECT_EQ(dialogos->mensagens().size(), 1u);
            EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << dialogos->ultimaMensagem().toStdString();
            EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
            EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 0);
            // The same failure on a CEP typed.
            dialogos->limpa();
            d.edtCEP->setText("12210-000");
            sai(d.edtCEP);
            EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << dialogos->ultimaMensagem().toStdString();
            EXPECT_EQ(d.lsvEnderecos->topLevelItemCount(), 0);
            // The CEP is complete but no address was found for it, so OK still refuses and the
            // dialog has to be cancelled.
            d.btnOK->click();
            EXPECT_EQ(dialogos->ultimaMensagem(), QString("Digite um CEP válido!"));
            d.btnCancelar->click();
            return d.result();
        });
        EXPECT_EQ(r, qrv::ui::mrCancel);
        // The street keeps its empty mask, so a failed lookup wrote nothing.
        EXPECT_EQ(cep(), "     -   ");
    }
}

TEST_F(CadastraCEP, ThePlainHttpDoubleIsCalledOnlyOnLoopback) {
    using qrv::net::isLoopbackHost;
    EXPECT_TRUE(isLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(isLoopbackHost("127.8.9.10"));
    EXPECT_TRUE(isLoopbackHost("[::1]"));
    EXPECT_TRUE(isLoopbackHost("localhost"));
    EXPECT_FALSE(isLoopbackHost("viacep.com.br"));
    EXPECT_FALSE(isLoopbackHost("10.0.0.1"));
    // A name that merely begins with a loopback address is an outside host, so a comparison by
    // prefix would not do.
    EXPECT_FALSE(isLoopbackHost("127.0.0.1.nip.io"));
    // An outside address over plain http is not called at all.
    qrv::registers::ConfiguracaoCep externo = qrv::registers::ConfiguracaoCep::DasConfiguracoes(*local);
    externo.endereco = "http://viacep.com.br";
    try {
        // The call must throw before any request is made; reaching the next line is itself the
        // failure.
        qrv::registers::BuscaPorCep(externo, "01001-000");
        ADD_FAILURE() << "plain http to an outside address was called";
    } catch (const qrv::registers::ErroServicoCep& e) {
        EXPECT_EQ(e.mensagem(), QString("O endereço do serviço de CEP usa um protocolo não permitido."));
    }
    // The links open the postal service's own search page; closing the window counts as "Cancelar".
    servico.respondeOutros(lista({}));
    QUrl aberta;
    // Takes the place of the desktop: the address is recorded and no browser opens. Returning true
    // reports the link as opened.
    local->AbreNoDesktop = [&aberta](const QUrl& url) {
        aberta = url;
        return true;
    };
    EXPECT_EQ(abre([](TfrmCadastraCEP& d) {
                  // The link's own target is just "#", so the address checked below must come from
                  // the dialog.
                  emit ctl<QLabel>(d, "Label3")->linkActivated("#");
                  d.close();
                  return d.result();
              }),
              qrv::ui::mrCancel);
    EXPECT_EQ(aberta, QUrl("https://www2.correios.com.br/sistemas/buscacep/"));
}

TEST_F(CadastraCEP, TheStreetsCepRegistrationRefusesBadInputAndKeepsTheSearchableName) {
    // Returns the procedure's status without checking it, since this test needs the refusals as
    // well as the success.
    auto executa = [this](const QVariantMap& valores) {
        qrv::db::StoredProc sp(con(), "SPUtbgLogradouro2");
        for (auto it = valores.begin(); it != valores.end(); ++it) sp.setValue("@" + it.key(), it.value());
        sp.execProc();
        return sp.retorno();
    };
    // A complete set of inputs that the procedure accepts. Each case below spoils one field of a
    // copy, so a refusal can be put down to that field.
    const QVariantMap certo{{"idLogradouro", rua}, {"nmLogradouro", "RUA DAS PALMEIRAS"}, {"cdCEP", "12210-000"},
                            {"idBairro", centro}, {"flHomologado", 0}, {"nmLoginConectado", "maria"}};
    struct Caso {
        const char* nome;
        QString campo;
        QVariant valor;
    };
    for (const Caso& c : {Caso{"rua inexistente", "idLogradouro", 999}, Caso{"nome em branco", "nmLogradouro", "  "},
                          Caso{"CEP sem traço", "cdCEP", "12210000"}, Caso{"bairro inexistente", "idBairro", 999}}) {
        SCOPED_TRACE(c.nome);
        QVariantMap errado = certo;
        errado.insert(c.campo, c.valor);
        EXPECT_EQ(executa(errado), -1);
    }
    // None of the four refused calls may have touched the street, so its CEP is still empty.
    EXPECT_EQ(cep(), "     -   ");
    EXPECT_EQ(executa(certo), 1);
    EXPECT_EQ(cep(), "12210-000");
    qrv::db::Query q(con());
    // The street was renamed by the procedure, so finding it by "palmeiras" proves that the
    // searchable form of the name followed the change.
    q.setSql("SELECT L.idLogradouro FROM tbgLogradouro L WHERE " +
             qrv::db::nameCondition(q, qrv::db::NameColumn(qrv::registers::kNomeDoLogradouro, "L"),
                                    qrv::db::NameMatch::Contains, "palmeiras", "t"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}
