// Vide Zurovi's board: the stakes on the 40 positions, the coins, the controls
// and their looks, the submit and the bet request.
#include "games/videzurovi/vide_zurovi.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "scene/element.h"

#include <QEasingCurve>
#include <QJsonArray>

using namespace videzurovi;
using scene::Event;

namespace {

constexpr int kPositionCap = 5000;
constexpr int kPressMs = 200;

bool enabledLook(const Control &c) {
  return c.button->isVisible() && c.button->isEnabled() &&
         !c.greyout->isVisible();
}

} // namespace

void VideZurovi::showControl(Control &c, bool accepts, double opacity,
                             bool covered) {
  c.accept(accepts);
  c.button->setAlpha(opacity);
  c.greyout->setVisible(covered);
}

void VideZurovi::setButtonsEnabled(bool flag) {
  scene_.bet.greyout->setVisible(false);
  for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat}) {
    c->accept(flag);
    c->greyout->setVisible(false);
  }
  scene_.take.greyout->setVisible(false);
}

void VideZurovi::disableButtons() {
  scene_.bet.greyout->setVisible(true);
  for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat})
    showControl(*c, false, 0.5, true);
  scene_.take.greyout->setVisible(true);
}

void VideZurovi::enableButtons() {
  for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat}) {
    c->accept(true);
    c->button->setAlpha(1);
  }
}

void VideZurovi::betLookFromList() {
  const bool any = !currentBets.isEmpty();
  scene_.bet.greyout->setVisible(!any);
  scene_.bet.button->setAlpha(any ? 1 : 0.5);
}

void VideZurovi::displayBalance() {
  screen_.balance->setText(
      QString::number(client_.session.game_balance, 'f', 2));
  scene_.play_amount->setText(QString::number(totalPlayAmount, 'f', 2));
}

void VideZurovi::animateButton(Control &control, std::function<void()> action) {
  if (!enabledLook(control))
    return;
  scene::Element *button = control.button;
  button->setScale(0.9);
  client_.clock().tween(
      button, kPressMs, 0.9, 1.0, QEasingCurve(QEasingCurve::OutQuint),
      [button](double v) { button->setScale(v); },
      [&control, action = std::move(action)] {
        if (enabledLook(control))
          action();
      });
}

int VideZurovi::getBetAmountFromSelectedBet() const {
  return selectedBet.mid(4).toInt();
}

void VideZurovi::selectBet(int coin) {
  scene::Element *c = scene_.coins[std::size_t(coin)];
  selectedBet = c->objectName();
  const QSizeF pad = (scene_.bet_circle->size() - c->size()) / 2;
  scene_.bet_circle->setPos(c->pos() - QPointF(pad.width(), pad.height()));
}

void VideZurovi::placeBetOnNumber(int wheel, int digit) {
  if (std::none_of(wheels_.begin(), wheels_.end(),
                   [](const WheelState &s) { return s.bettingAllowed; }))
    return;
  if (isBetPlaced) {
    disableButtons();
    return;
  }
  const int coin = getBetAmountFromSelectedBet();
  if (client_.session.game_balance < coin)
    return;
  const QString tag = VzScene::hitType(wheel);
  const int total = getTotalBetForPosition(currentBets, digit, tag) + coin;
  if (total > kPositionCap)
    return;
  scene_.wheels[wheel].amounts[digit]->setText(QString::number(total));
  client_.session.game_balance =
      net::roundCents(client_.session.game_balance - coin);
  totalPlayAmount += coin;
  displayBalance();
  currentBets.append({coin, digit, tag});
  betLookFromList();
}

void VideZurovi::enableNumberClickEvents() {
  for (int w = 0; w < kWheels; ++w) {
    for (int d = 0; d < kDigits; ++d) {
      scene::Element *hit = scene_.wheels[w].hits[d];
      hit->setEnabled(true);
      hit->on(Event::Press, [this, w, d] { placeBetOnNumber(w, d); });
    }
  }
}

void VideZurovi::enableBetSelection() {
  for (std::size_t i = 0; i < scene_.coins.size(); ++i)
    scene_.coins[i]->on(Event::Click, [this, i] { selectBet(int(i)); });
}

void VideZurovi::assignValuesToTextFields(const QJsonObject &reply) {
  static const std::array<QString, kWheels> keys{
      QStringLiteral("playdetailsingle"), QStringLiteral("playdetaildouble"),
      QStringLiteral("playdetailtriple"),
      QStringLiteral("playdetailquadraple")};
  for (int w = 0; w < kWheels; ++w) {
    const QJsonArray list = reply.value(keys[w]).toArray();
    for (int d = 0; d < kDigits && d < list.size(); ++d) {
      if (list.at(d).toVariant().toDouble() > 0)
        scene_.wheels[w].amounts[d]->setText(asSent(list.at(d)));
    }
  }
}

void VideZurovi::displayBets() {
  client_.sounds().click_sound.play();
  currentBetsBackup = currentBets;
  isBetPlaced = true;
  setButtonsEnabled(false);
  disableButtons();
  if (!currentBets.isEmpty())
    betApiCalling();
}

void VideZurovi::betApiCalling() {
  const BetTotals t = calculateBetTotals(currentBets);
  static const std::array<QString, kWheels> names{
      QStringLiteral("single"), QStringLiteral("double"),
      QStringLiteral("triple"), QStringLiteral("quadruple")};
  net::Fields f{{QStringLiteral("uid"), QString::number(client_.session.uid)},
                {QStringLiteral("dev"), client_.session.dev},
                {QStringLiteral("total_bet"), QString::number(t.total)}};
  for (int w = 0; w < kWheels; ++w)
    f.append({QStringLiteral("total_bet_") + names[w],
              QString::number(t.totals[w])});
  f += {{QStringLiteral("current_balance"),
         net::formatMoney(client_.session.game_balance)},
        {QStringLiteral("game_id"), game_id()},
        {QStringLiteral("print_status"), QStringLiteral("1")},
        {QStringLiteral("gameplay"), net::formatNumber(videzuroviGamePlay)}};
  for (int w = 0; w < kWheels; ++w) {
    QStringList sums;
    for (int s : t.sums[w])
      sums << QString::number(s);
    f.append(
        {QStringLiteral("betvalues_") + names[w], sums.join(QLatin1Char(','))});
  }
  net::Handlers h;
  h.onReply = [this](const QString &text) { complete_videzurovi_bet(text); };
  h.onIoError = [] {};
  client_.call(QStringLiteral("bet"), std::move(f), std::move(h));
}

void VideZurovi::complete_videzurovi_bet(const QString &text) {
  if (!loggedIn())
    return;
  auto reply = net::ApiReply::parse(text);
  if (!reply) {
    videzuroviCloseAllfns();
    client_.show(ScreenId::Login);
    return;
  }
  videZurovi_Response = reply->json();
  if (reply->statusExactFalse()) {
    videzuroviCloseAllfns();
    client_.show(ScreenId::Lobby);
  }
}
