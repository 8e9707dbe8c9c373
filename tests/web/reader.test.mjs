// The page through a screen reader: what the live region says while a level is played, in
// order, and the names that tell the state of the screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  PHONE, launch, letters, level, named, names, openGame, spoken, storeBeforeStart, tap, waitForName, waitForSpoken,
} from './harness.mjs';

let session;
before(async () => { session = await launch(); });
after(async () => { await session.close(); });

const LOADING = 7600;

// A key typed on a hardware keyboard. The browser driver types letters outside the US layout as
// text put in, without a key's press: a Russian keyboard's press is sent as the browser sends it.
async function typeLetter(page, letter) {
  if (/^[a-z]$/.test(letter)) return page.keyboard.type(letter);
  return page.evaluate((key) => document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true })), letter);
}
const GAMES = [
  { locale: 'en-US', phrase: level('Countries', 1).engText, play: 'Play', key: 'key B', cell: 'cell ', right: 'Right: ',
    level: 'Level 1', mistake: 'Mistake 1 of 3', won: 'Level complete!' },
  { locale: 'ru-RU', phrase: level('Countries', 1).ruText, play: 'Играть', key: 'клавиша Б', cell: 'клетка ', right: 'Верно: ',
    level: 'Уровень 1', mistake: 'Ошибка 1 из 3', won: 'Уровень пройден!' },
];

for (const game of GAMES) {
  test(`a level typed in is spoken fill by fill, in order (${game.locale})`, async () => {
    const context = await session.browser.newContext({ ...PHONE, locale: game.locale });
    await storeBeforeStart(context, { 'Tutorial step': 'i:7' });
    const { page } = await openGame(session, { context });
    await tap(page, game.play);
    await waitForName(page, game.key, LOADING);
    const open = [];
    const cellNames = (await names(page)).filter((name) => name.startsWith(game.cell));
    const board = cellNames.map((name, index) => ({ name: name.slice(0, name.indexOf(',') + 1), letter: letters(game.phrase)[index] }));
    for (const cell of board) {
      if ((await page.locator(`#mirror button[aria-label^="${cell.name}"][aria-label$="${game.key.endsWith('B') ? 'empty' : 'пусто'}"]`).count()) > 0) open.push(cell);
    }
    // The board opens with its level's number, read and shown.
    const expected = [game.level];
    await waitForSpoken(page, game.level);
    assert.ok((await page.locator('#mirror .hidden-text').innerText()).includes(game.level));
    for (const [index, cell] of open.entries()) {
      await tap(page, cell.name);
      await page.locator(`#mirror button[aria-label^="${cell.name}"][aria-label$="${game.key.endsWith('B') ? 'selected' : 'выбрана'}"]`).waitFor();
      if (index === 0) {
        // A wrong letter first: the cell stays selected.
        const keys = (await names(page)).filter((name) => name.startsWith(game.key.split(' ')[0] + ' '));
        const wrong = keys.map((name) => name.slice(-1)).find((letter) => !game.phrase.includes(letter));
        await typeLetter(page, wrong.toLowerCase());
        expected.push(game.mistake);
        await waitForSpoken(page, game.mistake).catch(async (error) => {
          throw new Error(`${error.message}; spoken: ${JSON.stringify(await spoken(page))}`);
        });
      }
      await typeLetter(page, cell.letter.toLowerCase());
      expected.push(`${game.right}${cell.name.slice(0, -1)}`);
      if (index + 1 < open.length) {
        await page.locator(`#mirror button[aria-label^="${cell.name}"][aria-label*="${cell.letter}"]`).waitFor();
      }
    }
    await waitForSpoken(page, game.won).catch(async (error) => {
      throw new Error(`${error.message}; spoken: ${JSON.stringify(await spoken(page))}`);
    });
    const said = await spoken(page);
    const words = said.map((line) => line.replace(/, (letter|буква) .$/u, ''));
    assert.deepEqual(words.slice(0, expected.length), expected, 'every fill and the mistake, once each, in order');
    assert.equal(said.length, expected.length + 1, 'then the win, once');
    assert.ok(said.at(-1).startsWith(game.won));
    assert.deepEqual(said.filter((line) => /[.!?…][.!?]/u.test(line)), [], 'no double punctuation');
    // Every line is its own node in the live region, so that each is read.
    const lines = await page.$$eval('#announcer > p', (nodes) => nodes.map((node) => node.textContent));
    assert.deepEqual(lines, said.slice(-lines.length));
    await context.close();
  });
}

test('the page\'s language, title and words follow the game\'s language', async () => {
  const context = await session.browser.newContext({ ...PHONE, locale: 'en-US' });
  await storeBeforeStart(context, { 'Tutorial step': 'i:7' });
  const { page } = await openGame(session, { context });
  await waitForName(page, 'Play', LOADING);
  const shown = () => page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    region: document.getElementById('mirror').getAttribute('aria-label'),
    turn: document.getElementById('turn-text').textContent,
  }));
  assert.deepEqual(await shown(), { lang: 'en', title: 'Cryptophrase', region: 'Cryptophrase',
    turn: 'Turn your phone upright to play' });
  await tap(page, 'settings');
  await tap(page, 'Русский');
  await page.waitForFunction(() => document.documentElement.lang === 'ru');
  assert.deepEqual(await shown(), { lang: 'ru', title: 'Криптофраза', region: 'Криптофраза',
    turn: 'Поверните телефон вертикально, чтобы играть' });
  await waitForName(page, 'закрыть');
  await context.close();
});

test('the guided first level is read step by step, and the settings say what is chosen', async () => {
  const context = await session.browser.newContext({ ...PHONE, locale: 'ru-RU' });
  const { page } = await openGame(session, { context });
  await tap(page, 'Играть');
  await waitForSpoken(page, 'Нажмите на ячейку', LOADING);
  const shown = () => page.locator('#mirror .hidden-text').innerText();
  assert.match(await shown(), /Уровень 1/);
  assert.match(await shown(), /Нажмите на ячейку, на которую указывает курсор/);
  const said = await spoken(page);
  assert.equal(said.filter((line) => line.includes('Нажмите на ячейку')).length, 1, 'said once');
  await context.close();

  const english = await session.browser.newContext({ ...PHONE, locale: 'en-US' });
  await storeBeforeStart(english, { 'Tutorial step': 'i:7' });
  const second = await openGame(session, { context: english });
  await tap(second.page, 'settings');
  await waitForName(second.page, 'Русский');
  const pressed = () => second.page.$$eval('#mirror button[aria-pressed]',
    (nodes) => nodes.map((node) => [node.getAttribute('aria-label'), node.getAttribute('aria-pressed')]).sort());
  assert.deepEqual(await pressed(), [['English', 'true'], ['Русский', 'false']]);
  await tap(second.page, 'Русский');
  await second.page.waitForFunction(() => document.documentElement.lang === 'ru');
  await second.page.waitForFunction(() => document.querySelector('#mirror button[aria-label="Русский"]').getAttribute('aria-pressed') === 'true');
  assert.deepEqual(await pressed(), [['English', 'false'], ['Русский', 'true']]);
  await english.close();
});

test('a pop-up opened takes the focus to its first control, and closed gives it back', async () => {
  const context = await session.browser.newContext({ ...PHONE, locale: 'en-US' });
  await storeBeforeStart(context, { 'Tutorial step': 'i:7' });
  const { page } = await openGame(session, { context });
  const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  const activate = async (name) => {
    const element = page.locator(`#mirror button[aria-label^="${name}"]`).first();
    await element.waitFor({ timeout: LOADING });
    await element.focus();
    await page.keyboard.press('Enter');
  };
  await activate('Play');
  await waitForName(page, 'key B', LOADING);
  await activate('hint');
  await page.waitForFunction(() => document.activeElement.getAttribute('aria-describedby') === 'screen-texts');
  const first = await focused();
  assert.ok(!['hint', null].includes(first), `a control of the pop-up (${first})`);
  assert.match(await page.locator('#screen-texts').innerText(), /Hint/);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.activeElement.getAttribute('aria-label') === 'hint');
  await context.close();
});

// The hearts as the screen shows them: the plus button names the count and the clock to the
// next heart, or that they are full; Play without hearts reads out the notice under the counter;
// the hearts screen's texts carry the clock or the word for a full count.
const HEARTS = [
  { locale: 'en-US', play: 'Play', hearts: 'hearts', none: 'hearts, 0 of 5, the next in 5', full: 'hearts, 5 of 5, full',
    notice: 'No hearts left. The next one comes in 5', next: 'Next heart', fullText: 'Hearts full' },
  { locale: 'ru-RU', play: 'Играть', hearts: 'жизни', none: 'жизни, 0 из 5, следующая через 5', full: 'жизни, 5 из 5, все на месте',
    notice: 'Жизней нет. Следующая через 5', next: 'До новой жизни', fullText: 'Все жизни на месте' },
];
for (const game of HEARTS) {
  test(`the hearts' clock and the no-hearts notice are read out (${game.locale})`, async () => {
    const context = await session.browser.newContext({ ...PHONE, locale: game.locale });
    await storeBeforeStart(context, { 'Tutorial step': 'i:7', 'Saved hearts': 'i:0' });
    const { page } = await openGame(session, { context });
    await waitForName(page, game.none, LOADING);
    await tap(page, game.play);
    await waitForSpoken(page, game.notice);
    await tap(page, game.hearts);
    await page.waitForFunction((next) => document.querySelector('#mirror .hidden-text').innerText.includes(next), game.next);
    const texts = await page.locator('#mirror .hidden-text').innerText();
    assert.match(texts, /\b5\d:\d\d\b/, 'the clock to the next heart');
    await context.close();

    const fresh = await session.browser.newContext({ ...PHONE, locale: game.locale });
    await storeBeforeStart(fresh, { 'Tutorial step': 'i:7' });
    const full = await openGame(session, { context: fresh });
    await waitForName(full.page, game.full, LOADING);
    await tap(full.page, game.hearts);
    await full.page.waitForFunction((word) => document.querySelector('#mirror .hidden-text').innerText.includes(word), game.fullText);
    await fresh.close();
  });
}

// By keyboard alone, Tab to a control and Enter, in each language: the settings, hearts and hint
// pop-ups and the board after the loading screen take the focus to their first control, the
// title read with it (never the language button last chosen), and a pop-up that closes gives the
// focus back to the control that opened it.
const FOCUS = [
  { locale: 'en-US', play: 'Play', settings: 'settings', hearts: 'hearts', hint: 'hint', cell: 'cell ', empty: 'empty', selected: 'selected',
    mistake: (count) => `Mistake ${count} of 3`,
    key: 'key ', restart: 'Try again', next: 'Next', phrase: level('Countries', 1).engText,
    titles: { settings: 'Settings', hearts: 'Hearts', board: 'Level 1', hint: 'Hint', lose: 'Out of tries',
      win: 'Level complete!', next: 'Level 2' } },
  { locale: 'ru-RU', play: 'Играть', settings: 'настройки', hearts: 'жизни', hint: 'подсказка', cell: 'клетка ', empty: 'пусто', selected: 'выбрана',
    mistake: (count) => `Ошибка ${count} из 3`,
    key: 'клавиша ', restart: 'Заново', next: 'Дальше', phrase: level('Countries', 1).ruText,
    titles: { settings: 'Настройки', hearts: 'Жизни', board: 'Уровень 1', hint: 'Подсказка', lose: 'Попытки закончились',
      win: 'Уровень пройден!', next: 'Уровень 2' } },
];

// A player by keyboard: Enter on a control, and where the focus goes as screens come and go.
function keyboardPlayer(page, game) {
  const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
  const press = async (name) => {
    const element = named(page, name).first();
    await element.waitFor({ timeout: LOADING });
    await element.focus();
    await page.keyboard.press('Enter');
  };
  // Opened: the focus on its first control, described by the screen's texts with its title.
  const opened = async (screen, notOn) => {
    await page.waitForFunction((title) => {
      const texts = document.getElementById('screen-texts');
      return texts && texts.innerText.includes(title) &&
        document.activeElement.getAttribute('aria-describedby') === 'screen-texts';
    }, game.titles[screen], { timeout: LOADING }).catch(async () => {
      throw new Error(`${screen}: focus on ${await focused()}`);
    });
    const first = await page.evaluate(() => document.querySelector('#mirror button').getAttribute('aria-label'));
    assert.equal(await focused(), first, `${screen}: on its first control`);
    if (notOn) assert.ok(!(await focused()).startsWith(notOn), `${screen}: not on ${notOn}`);
  };
  const closedBackTo = async (name) => {
    await page.keyboard.press('Escape');
    await page.waitForFunction((wanted) => (document.activeElement.getAttribute('aria-label') || '').startsWith(wanted),
      name).catch(async () => { throw new Error(`back to ${name}: focus on ${await focused()}`); });
  };
  return { focused, press, opened, closedBackTo };
}

for (const game of FOCUS) {
  test(`by keyboard, each screen and pop-up takes the focus and gives it back (${game.locale})`, async () => {
    const context = await session.browser.newContext({ ...PHONE, locale: game.locale });
    await storeBeforeStart(context, { 'Tutorial step': 'i:7', 'Saved hearts': 'i:3' });
    const { page } = await openGame(session, { context });
    const { press, opened, closedBackTo } = keyboardPlayer(page, game);

    await waitForName(page, game.play, LOADING);
    await press(game.settings);
    await opened('settings', 'English');
    await closedBackTo(game.settings);
    await press(game.hearts);
    await opened('hearts');
    await closedBackTo(game.hearts);
    await press(game.play);
    await opened('board');
    await press(game.hint);
    await opened('hint');
    await closedBackTo(game.hint);

    await context.close();
  });

  // The longer way: the hint opened and closed, a level lost and tried again, then won (its
  // keyboard put away at the last letter) and the next one started.
  test(`by keyboard, the lose and win pop-ups take the focus, and their buttons lead on (${game.locale})`, async () => {
    const context = await session.browser.newContext({ ...PHONE, locale: game.locale });
    await storeBeforeStart(context, { 'Tutorial step': 'i:7', 'Saved hearts': 'i:3' });
    const { page } = await openGame(session, { context });
    const { press, opened, closedBackTo } = keyboardPlayer(page, game);
    const openCells = async () => (await names(page))
      .filter((name) => name.startsWith(game.cell) && name.endsWith(game.empty))
      .map((name) => name.slice(0, name.indexOf(',') + 1));

    await press(game.play);
    await opened('board');
    await press(game.hint);
    await opened('hint');
    await closedBackTo(game.hint);

    const keys = (await names(page)).filter((name) => name.startsWith(game.key)).map((name) => name.slice(-1));
    const wrong = keys.filter((letter) => !game.phrase.includes(letter)).slice(0, 3);
    const first = (await openCells())[0];
    await press(first);
    await page.locator(`#mirror button[aria-label^="${first}"][aria-label$="${game.selected}"]`).waitFor();
    for (const [index, letter] of wrong.entries()) {
      await typeLetter(page, letter.toLowerCase());
      if (index + 1 < wrong.length) await waitForSpoken(page, game.mistake(index + 1));
    }
    await opened('lose');
    await press(game.restart);
    await opened('board');

    const board = (await names(page)).filter((name) => name.startsWith(game.cell))
      .map((name, index) => ({ name: name.slice(0, name.indexOf(',') + 1), letter: letters(game.phrase)[index] }));
    const open = await openCells();
    for (const cell of board.filter((each) => open.includes(each.name))) {
      await press(cell.name);
      await page.locator(`#mirror button[aria-label^="${cell.name}"][aria-label$="${game.selected}"]`).waitFor();
      await typeLetter(page, cell.letter.toLowerCase());
      if (cell.name !== open.at(-1)) await page.locator(`#mirror button[aria-label^="${cell.name}"][aria-label*="${cell.letter}"]`).waitFor();
    }
    await opened('win');
    await press(game.next);
    await opened('next');

    await context.close();
  });
}
