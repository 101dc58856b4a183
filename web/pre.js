// Runs before the game: the address's options become its command line, its log goes to the
// console line by line, and the navigation module is loaded before main() starts.
(function () {
  var query = new URLSearchParams(window.location.search);
  var args = ['play'];
  // Only whole numbers go through; anything else in the address is ignored.
  var number = function (name, flag) {
    var v = query.get(name);
    if (v !== null && /^[0-9]{1,9}$/.test(v)) args.push(flag, v);
  };
  number('level', '--level');
  number('seed', '--seed');
  number('seconds', '--seconds');
  number('frames', '--frames');
  if (query.get('bot') === '1') args.push('--bot');
  // Game steps per displayed frame for the bot, 1 to 8.
  var speed = query.get('speed');
  Module['hhSpeed'] = speed !== null && /^[1-8]$/.test(speed) ? Number(speed) : 1;
  if (query.get('report') === '1') args.push('--report');
  // The game records its touches and keys; R ends the recording and offers it as a file.
  if (query.get('record') === '1') args.push('--record', '/recording.txt');
  Module['arguments'] = args;
  Module['print'] = function (line) { console.log(line); };
  Module['printErr'] = function (line) { console.warn(line); };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('navigation');
    import('./recast-navigation.wasm.js')
      .then(function (m) { return m.default(); })
      .then(function (recast) {
        Module['hhRecast'] = recast;
        removeRunDependency('navigation');
      })
      .catch(function (e) {
        console.error('the navigation module did not load: ' + e);
        Module['setStatus']('The game could not start: ' + e);
      });
  });
})();
