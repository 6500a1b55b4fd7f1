-- Vehicles on the game's own rules: hand-out by role and format, motion and wall keeping,
-- weapon damage and reloads, hits on the giant robot, the vehicle bot and malformed requests.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local Players = W.servicio("Players")
local RS = W.servicio("ReplicatedStorage")
local CFrame = W.geo.CFrame
local Vector3 = W.geo.Vector3
local Config = W.requerir(W.compartido.Config)
local Armas = W.requerir(W.compartido.Armas)
local Movimiento = W.requerir(W.compartido.Movimiento)
local Laberinto = W.requerir(W.compartido.Laberinto)
local Vehiculos = W.requerir(W.compartido.Vehiculos)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Partida = W.requerir(W.servidor.Partida)
local Pilotos = W.requerir(W.servidor.Pilotos)
local Mando = W.requerir(W.servidor.Mando)
local marcador = RS.Partida
local yo = W.jugador

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function ahora()
	return W.espacio:GetServerTimeNow()
end

local siguienteId = 100
local function entra(nombre)
	siguienteId += 1
	local p = W.nuevo("Player")
	p.UserId = siguienteId
	p.Name = nombre
	p.DisplayName = nombre
	p.Parent = Players
	Players.PlayerAdded:fire(p)
	return p
end

local function sentar(p, rol)
	W.espacio.Naves[p.Team.Name][rol]:Sit(p.Character.Humanoid)
end

-- A vehicle standing at (x, z) facing the yaw `giro` (0 looks to -Z).
local function en(x, z, giro)
	return CFrame.new(x, 0, z) * CFrame.Angles(0, giro or 0, 0)
end

-- A clean field: no vehicles, no maze walls, the given stage.
local function campo(modo)
	Flotilla.limpiar()
	Flotilla.modo = modo or "zords"
	Flotilla.formato = 4
	Laberinto.activo = false
	Movimiento.rocas = {}
end

local function rivales(tipo, armaA, armaB, d)
	campo(if tipo == "zord" then "zords" else "tanques")
	local a = Flotilla.agregar(1, 3, tipo, en(0, d / 2, 0), armaA)
	local r = Flotilla.agregar(2, 3, tipo, en(0, -d / 2, math.pi), armaB)
	a.dueno, r.dueno = yo, yo -- people, so the bot level does not scale the damage
	return a, r
end

J.sentarse("Combate")
pasos(2)
local ana = entra("ana")
pasos(1)
local bob = entra("bob")
pasos(1)
sentar(ana, "Piloto")
sentar(bob, "Misiles")
pasos(2)

-- The team of a person (1 or 2).
local function bandoDe(p)
	for i, e in Partida.bandos do
		if e.team == p.Team then
			return i
		end
	end
	return nil
end

caso("el reparto: un vehículo por grupo del formato, cada quien el de su puesto", function()
	igual(bandoDe(bob), bandoDe(yo), "bob está en el equipo de yo")
	for _, c in {
		-- { format, seat of yo, seat of bob, role numbers of the vehicles they drive (any order) }
		{ 4, "Combate", "Escudos", { 3, 2 } },
		{ 2, "Combate", "Escudos", { 3, 1 } },
		{ 8, "Reparacion", "Misiles", { 8, 4 } },
		{ 2, "Reparacion", "Misiles", { 1, 3 } },
		-- Both in one group: one gets it, the other the first free vehicle in group order.
		{ 4, "Combate", "Misiles", { 3, 1 }, true },
		{ 2, "Combate", "Misiles", { 3, 1 }, true },
	} do
		J.levantarse()
		pasos(1)
		J.sentarse(c[2])
		sentar(bob, c[3])
		pasos(1)
		Flotilla.limpiar()
		Flotilla.modo = "tanques"
		Flotilla.formato = c[1]
		Flotilla.emparejar()
		local que = `formato {c[1]}, {c[2]} y {c[3]}`
		for b = 1, 2 do
			igual(#Flotilla.unidades[b], c[1], que .. ": vehículos del lado " .. b)
		end
		local mio, suyo = Flotilla.de(yo), Flotilla.de(bob)
		if c[5] then
			local a, b = math.min(mio.rol, suyo.rol), math.max(mio.rol, suyo.rol)
			igual(a, math.min(c[4][1], c[4][2]), que)
			igual(b, math.max(c[4][1], c[4][2]), que)
		else
			igual(mio.rol, c[4][1], que .. ": el de yo")
			igual(suyo.rol, c[4][2], que .. ": el de bob")
		end
		igual(mio.cfg:GetAttribute("Dueno"), yo.UserId, que .. ": Dueno")
		igual(mio.cfg.Parent, marcador.Unidades, que .. ": publicado en Unidades")
		igual(mio.cfg.Name, "1_" .. mio.rol, que .. ": clave")
		for b = 1, 2 do
			local visto = {}
			for _, u in Flotilla.unidades[b] do
				cierto(not visto[u.arma], que .. ": arma repetida " .. u.arma)
				visto[u.arma] = true
				igual(u.tipo, "tanque", que)
			end
		end
	end
	J.levantarse()
	pasos(1)
	J.sentarse("Combate")
	sentar(bob, "Misiles")
	pasos(1)
end)

caso("quien se va deja su vehículo a un bot", function()
	Flotilla.limpiar()
	Flotilla.modo = "tanques"
	Flotilla.formato = 4
	Flotilla.emparejar()
	local u = Flotilla.de(ana)
	cierto(u ~= nil, "ana maneja uno")
	ana.Parent = nil
	Flotilla.emparejar()
	ana.Parent = Players
	igual(Flotilla.de(ana), nil, "ana ya no maneja")
	igual(u.cfg:GetAttribute("Dueno"), nil, "el vehículo queda sin Dueno")
end)

caso("las armas: no se repiten en un equipo y la vida guarda su fracción", function()
	local b = bandoDe(yo)
	Flotilla.armas = {}
	cierto(Flotilla.elegirArma(b, yo, "laser"), "la primera elección")
	igual(yo:GetAttribute("Arma"), "laser")
	igual(Flotilla.elegirArma(b, bob, "laser"), false, "la misma arma se rechaza")
	cierto(Flotilla.elegirArma(bandoDe(ana), ana, "laser"), "en el otro equipo sí")
	igual(Flotilla.elegirArma(b, yo, "nada"), false, "un arma que no existe")
	igual(Flotilla.elegirArma(b, yo, 3), false, "un número no es un arma")
	Flotilla.limpiar()
	Flotilla.modo = "tanques"
	Flotilla.formato = 4
	Flotilla.emparejar()
	local u = Flotilla.de(yo)
	igual(u.arma, "laser", "la elegida")
	-- Misiles' vehicle shares yo's group in format 4; another takes the role's laser otherwise.
	u.vida = u.vidaMax / 2
	Flotilla.armas[yo] = "martillo"
	Flotilla.armar(b)
	igual(u.arma, "martillo")
	cerca(u.vida / u.vidaMax, 0.5, 1e-9, "la fracción de vida se guarda")
	cerca(u.vidaMax, Config.Tanque.Vida * Armas.PorId.martillo.vida, 1e-9, "vida del martillo")
	-- The vehicle that held the hammer took the first weapon nobody used.
	local visto = {}
	for _, v in Flotilla.unidades[b] do
		cierto(not visto[v.arma], "arma repetida " .. v.arma)
		visto[v.arma] = true
	end
	Flotilla.armas = {}
end)

caso("las clases: no más personas de un equipo que animales de la clase", function()
	local dan = entra("dan")
	pasos(1)
	local eva = entra("eva")
	pasos(1)
	sentar(dan, "Sensores")
	sentar(eva, "Sensores")
	pasos(1)
	local otro = if bandoDe(dan) == bandoDe(yo) then dan else eva
	local ajeno = if otro == dan then eva else dan
	igual(bandoDe(otro), bandoDe(yo), "un tercero en el equipo de yo")
	for _, c in {
		-- { choices already made, class yo asks for, accepted }
		{ { [bob] = "aereo", [otro] = "aereo" }, "aereo", false },
		{ { [bob] = "aereo" }, "aereo", true },
		{ { [bob] = "apoyo", [otro] = "apoyo" }, "apoyo", false },
		{ { [bob] = "terrestre", [otro] = "terrestre" }, "terrestre", true },
		{ { [ana] = "aereo", [ajeno] = "aereo" }, "aereo", true },
		{ {}, "volador", false },
		{ {}, 2, false },
	} do
		Flotilla.clases = c[1]
		yo:SetAttribute("Clase", nil)
		igual(Flotilla.elegirClase(bandoDe(yo), yo, c[2]), c[3], tostring(c[2]))
		igual(yo:GetAttribute("Clase"), if c[3] then c[2] else nil, tostring(c[2]) .. ": Clase")
	end
	Flotilla.clases = {}
end)

caso("evolucionar: cada zord toma un animal y quedan dos terrestres por cada otro", function()
	Flotilla.clases = {}
	Flotilla.limpiar()
	Flotilla.modo = "tanques"
	Flotilla.formato = 8
	Flotilla.emparejar()
	Flotilla.modo = "zords"
	Flotilla.evolucionar()
	for b = 1, 2 do
		local cuenta, animales = { terrestre = 0, aereo = 0, apoyo = 0 }, {}
		for _, u in Flotilla.unidades[b] do
			igual(u.tipo, "zord")
			cierto(not animales[u.animal], "animal repetido")
			animales[u.animal] = true
			local c = Flotilla.clase(u)
			cuenta[c] += 1
			igual(u.cfg:GetAttribute("Animal"), u.animal)
		end
		igual(cuenta.terrestre, 4)
		igual(cuenta.aereo, 2)
		igual(cuenta.apoyo, 2)
	end
	Flotilla.formato = 4
end)

caso("moverse: velocidad de avance, de reversa y con impulso", function()
	for _, c in {
		-- { stick forward, push, expected speed }
		{ 1, nil, Config.Tanque.Velocidad },
		{ -1, nil, -Config.Tanque.Velocidad * 0.6 },
		{ 0, Config.Tanque.Impulso, Config.Tanque.Velocidad * Config.Tanque.Impulso },
		{ 0.5, nil, Config.Tanque.Velocidad * 0.5 },
	} do
		local u = { x = 0, z = 0, giro = 0, vel = 0 }
		for _ = 1, 300 do
			Movimiento.avanzar(u, Config.Tanque, 1, c[1], 0, c[2], false, DT)
			u.x, u.z = 0, 0
		end
		cerca(u.vel, c[3], 1e-3, `avance {c[1]}`)
	end
	-- Steering: positive side turns right, toward +X.
	local u = { x = 0, z = 0, giro = 0, vel = 0 }
	for _ = 1, 30 do
		Movimiento.avanzar(u, Config.Tanque, 1, 1, 1, nil, false, DT)
	end
	cierto(u.x > 0, "a la derecha va hacia +X")
	cierto(u.giro < 0, "el giro baja")
	-- Stunned: no steering; slowed: half speed.
	local t = 10
	local r, a, l = Movimiento.estado(t, t + 1, 0, 1, 1, 1)
	igual(a, 0)
	igual(l, 0)
	r = Movimiento.estado(t, 0, t + 1, 1, 1, 1)
	igual(r, 0.5)
	-- Non-numbers as the stick count 0.
	u = { x = 0, z = 0, giro = 0, vel = 0 }
	Movimiento.avanzar(u, Config.Tanque, 1, 0 / 0, "1", nil, false, DT)
	igual(u.vel, 0)
	igual(u.giro, 0)
end)

caso("encerrar: fuera de los círculos y dentro de la arena", function()
	Movimiento.rocas = { { x = 0, z = 0, radio = 10 } }
	for _, c in {
		-- { x, z, radius, with pillars (maze), expected distance from the centre or nil }
		{ 3, 0, 7, false, 17 },
		{ 0, -1, 7, false, 17 },
		{ 0, 0, 7, false, 17 },
		{ 500, 0, 7, false, Config.Arena.RadioGrande - 7 },
		{ 0, 430, 7, true, Config.Arena.Radio - 7 },
	} do
		local x, z = Movimiento.encerrar(c[1], c[2], c[3], c[4])
		cerca(math.sqrt(x * x + z * z), c[5], 1e-6, `({c[1]}, {c[2]})`)
	end
	Movimiento.rocas = {}
end)

caso("un tanque que empuja contra los muros del laberinto no los atraviesa", function()
	campo("tanques")
	Laberinto.armar(4)
	Laberinto.nivel = 0
	Laberinto.activo = true
	-- Walls away from the centre, pushed at from the centre's side.
	local muros = {}
	for _, c in Laberinto.activos() do
		if math.sqrt(c.x * c.x + c.z * c.z) > 60 then
			table.insert(muros, c)
		end
	end
	cierto(#muros > 3, "hay muros")
	for i, muro in { muros[1], muros[#muros // 3], muros[2 * #muros // 3], muros[#muros] } do
		-- Start 12 studs out from the wall, facing it, and push for three seconds.
		local d = math.sqrt(muro.x * muro.x + muro.z * muro.z)
		local ux, uz = muro.x / d, muro.z / d
		local x, z = muro.x - ux * (muro.radio + 12), muro.z - uz * (muro.radio + 12)
		x, z = Movimiento.encerrar(x, z, Config.Tanque.Radio, true)
		local giro = math.atan2(-(muro.x - x), -(muro.z - z))
		local u = Flotilla.agregar(1, 3, "tanque", en(x, z, giro))
		Flotilla.ponerDueno(u, yo)
		u.avance = 1
		for _ = 1, 180 do
			Flotilla.paso(DT)
		end
		for _, c in Laberinto.cercanos(u.x, u.z) do
			local dc = math.sqrt((u.x - c.x) ^ 2 + (u.z - c.z) ^ 2)
			cierto(dc >= c.radio + Config.Tanque.Radio - 0.01, `muro {i}: dentro de un círculo ({dc})`)
		end
		cierto(math.sqrt(u.x ^ 2 + u.z ^ 2) <= Config.Arena.Radio - Config.Tanque.Radio + 1e-6, `muro {i}: dentro de la arena ({u.x}, {u.z}) desde ({x}, {z}) muro ({muro.x}, {muro.z}, {muro.radio})`)
		Flotilla.quitar(1)
	end
	Laberinto.activo = false
end)

caso("una nave: inclinación y altura dentro de sus límites", function()
	local C = Config.Caza
	for _, c in {
		-- { sight pitch, expected pitch bound, expected height bound }
		{ 3, C.Inclina, C.Maxima },
		{ -3, -C.Inclina, C.Minima },
	} do
		local u = { x = 0, y = 60, z = 0, giro = 0, sube = 0, vx = 0, vy = 0, vz = 0 }
		for _ = 1, 900 do
			Movimiento.volar(u, C, 1, 0, 0, c[1], nil, DT)
		end
		cerca(u.sube, c[2], 1e-6, "inclinación")
		cerca(u.y, c[3], 1e-6, "altura")
	end
end)

caso("daño de cada arma de tanque y su recarga", function()
	for _, c in {
		-- { weapon, expected damage on a rival 20 studs ahead }
		{ "sierra", 9.5 },
		{ "picos", 19 },
		{ "laser", 12 },
		{ "fuego", 3.2 },
		{ "martillo", 25 },
		{ "volteador", 18 },
		{ "tesla", 7.5 },
	} do
		local a, r = rivales("tanque", c[1], "laser", 20)
		local antes = r.vida
		cierto(Flotilla.pedir(a, "ataque"), c[1] .. ": dispara")
		cerca(antes - r.vida, c[2], 1e-9, c[1] .. ": daño")
		cerca(a.listo - ahora(), Armas.PorId[c[1]].ataque.recarga, 1e-9, c[1] .. ": recarga")
		igual(Flotilla.pedir(a, "ataque"), false, c[1] .. ": recargando no dispara")
		cerca(Flotilla.puntos[1], c[2], 1e-9, c[1] .. ": el daño da puntos")
	end
end)

caso("la recarga pasa con el tiempo y el ataque vuelve", function()
	local a, r = rivales("tanque", "sierra", "laser", 20)
	Flotilla.pedir(a, "ataque")
	local vida = r.vida
	pasos(math.ceil(Armas.PorId.sierra.ataque.recarga / DT) + 1)
	cierto(Flotilla.pedir(a, "ataque"), "tras la recarga dispara otra vez")
	cierto(r.vida < vida, "y pega")
end)

caso("un blanco fuera de alcance o detrás no recibe nada", function()
	for _, c in {
		{ "sierra", 40 }, -- reach 25
		{ "laser", 140 }, -- reach 125
	} do
		local a, r = rivales("tanque", c[1], "laser", c[2])
		Flotilla.pedir(a, "ataque")
		igual(r.vida, r.vidaMax, c[1] .. " a " .. c[2])
	end
	local a, r = rivales("tanque", "sierra", "laser", 20)
	a.giro = math.pi -- its back to the rival
	Flotilla.pedir(a, "ataque")
	igual(r.vida, r.vidaMax, "por la espalda")
end)

caso("el muro tapa el láser", function()
	local a, r = rivales("tanque", "laser", "laser", 60)
	Flotilla.modo = "zords" -- the rocks cover
	Movimiento.rocas = { { x = 0, z = 0, radio = 6 } }
	Flotilla.pedir(a, "ataque")
	igual(r.vida, r.vidaMax, "tapado por la roca")
	Movimiento.rocas = {}
end)

caso("un misil persigue y pega", function()
	local a, r = rivales("tanque", "misiles", "laser", 60)
	Flotilla.pedir(a, "ataque")
	igual(#Flotilla.misiles, 1, "lanza uno")
	r.giro = math.pi / 2
	for _ = 1, 120 do
		Flotilla.paso(DT)
	end
	igual(#Flotilla.misiles, 0, "el misil terminó")
	cerca(r.vidaMax - r.vida, 15, 1e-9, "daño del misil")
end)

caso("un misil de robot gigante: 28 a un vehículo, lo de su salva al robot rival", function()
	campo("robots")
	local robot1, robot2 = Partida.bandos[1].robot, Partida.bandos[2].robot
	Mando.reiniciar(robot2, 3500, 4)
	local u = Flotilla.agregar(2, 3, "tanque", en(0, 0, 0), "laser")
	u.dueno = yo
	-- As the final fight launches them: `giro` is the turn rate, `unidad` or `robot` the target.
	Flotilla.lanzar({ bando = 1, atacante = robot1, p = Vector3.new(0, 6, 30), dir = Vector3.new(0, 0, -1),
		velocidad = 120, giro = 2.6, dano = Config.Robot.DanoMisil, nace = ahora(), unidad = u })
	local vida = robot2.vida
	Flotilla.lanzar({ bando = 1, atacante = robot1, p = Vector3.new(robot2.x, 60, robot2.z + 40),
		dir = Vector3.new(0, 0, -1), velocidad = 120, giro = 2.6, dano = Config.Robot.DanoMisil, nace = ahora(),
		robot = robot2 })
	for _ = 1, 60 do
		Flotilla.paso(DT)
	end
	igual(#Flotilla.misiles, 0, "los dos terminaron")
	cerca(u.vidaMax - u.vida, 28, 1e-9, "al vehículo")
	cierto(robot2.vida < vida, "al robot rival")
	Mando.reiniciar(robot2)
end)

caso("vuelo automático y quitar con una prueba de qué queda", function()
	campo("robots")
	local nave = Flotilla.agregar(1, 1, "caza", nil)
	local otra = Flotilla.agregar(1, 2, "caza", nil)
	local desde, hacia = Vector3.new(0, 50, 0), Vector3.new(100, 150, 0)
	nave.rumbo = { desde = desde, hacia = hacia, mira = Vector3.new(0, 150, 0), inicio = ahora() - 1.7, dura = 3.4 }
	Flotilla.paso(DT)
	cerca(Vector3.new(nave.x, nave.y, nave.z), Vector3.new(50, 140, 0), 1e-6, "a la mitad, 40 más alto")
	cerca(nave.giro, math.atan2(50, 0), 1e-6, "mira al punto")
	igual(Flotilla.pedir(nave, "mover", 1, 0), false, "en vuelo automático no obedece")
	Flotilla.quitar(1, function(v)
		return v == nave
	end)
	igual(#Flotilla.unidades[1], 1)
	igual(Flotilla.unidades[1][1], nave)
	igual(otra.cfg.Parent, nil, "la otra se destruyó")
end)

caso("aturdir: no otra vez hasta 1.6 s después de acabar", function()
	local _, r = rivales("tanque", "martillo", "laser", 20)
	local t = ahora()
	Flotilla.aturdir(r, 1)
	cerca(r.aturdido, t + 1, 1e-9)
	Flotilla.aturdir(r, 5)
	cerca(r.aturdido, t + 1, 1e-9, "no se alarga mientras no esté firme")
	r.firme = t - 0.01
	Flotilla.aturdir(r, 0.5)
	cerca(r.aturdido, t + 1, 1e-9, "un aturdido más corto no acorta")
	igual(Flotilla.pedir(r, "ataque"), false, "aturdido no ataca")
end)

caso("la guardia deja 20 %, sin empujón ni aturdido, y castiga al que golpea", function()
	local a, r = rivales("zord", "martillo", "martillo", 20)
	a.animal, r.animal = 2, 2 -- bulls: ground class, damage factor 1
	Flotilla.reponer(a, en(0, 10, 0))
	Flotilla.reponer(r, en(0, -10, math.pi))
	cierto(Flotilla.pedir(r, "guardia"), "se pone en guardia")
	local antes = r.vida
	Flotilla.danar(r, a, 50, { cuerpo = true, empuja = 10, aturde = 1, quema = 3 })
	cerca(antes - r.vida, 50 * Config.Zord.Guardia.deja, 1e-9, "deja pasar un 20 %")
	igual(r.ex, 0, "sin empujón")
	cierto(r.aturdido <= ahora(), "sin aturdido")
	cierto(r.quema <= ahora(), "sin quemadura")
	cerca(a.aturdido, ahora() + Config.Zord.Guardia.castigo, 1e-9, "el atacante queda aturdido")
end)

caso("un zord volando: ni zarpazos ni ráfagas, pero sí rayos y tiros", function()
	local a, r = rivales("zord", "laser", "laser", 20)
	r.animal = 6 -- hawk
	Flotilla.reponer(r, en(0, -10, math.pi))
	cierto(Flotilla.pedir(r, "salto"), "despega")
	cierto(r.volando, "vuela")
	for _, c in {
		{ { cuerpo = true }, false },
		{ { suelo = true }, false },
		{ {}, true },
	} do
		local antes = r.vida
		Flotilla.danar(r, a, 10, c[1])
		igual(r.vida < antes, c[2])
	end
end)

caso("derribo: vuelve tras Reaparecer en las primeras etapas", function()
	local a, r = rivales("tanque", "martillo", "laser", 20)
	Flotilla.herir(r, a, 1e6, 1)
	igual(r.viva, false)
	igual(r.cfg:GetAttribute("Vida"), 0)
	igual(Flotilla.pedir(r, "ataque"), false, "un vehículo destruido no pide nada")
	igual(Flotilla.pedir(r, "mover", 1, 1), false)
	cerca(r.vuelve, ahora() + Config.Reaparecer, 1e-9)
	cerca(Flotilla.puntos[1], r.vidaMax, 1e-9, "el daño se limita a la vida que quedaba")
	local vueltas = r.cfg:GetAttribute("Vueltas")
	r.vuelve = ahora()
	Flotilla.paso(DT)
	igual(r.viva, true, "vuelve")
	igual(r.cfg:GetAttribute("Vueltas"), vueltas + 1)
	igual(r.vida, r.vidaMax)
end)

caso("un zord que vuelve toma la clase que su persona eligió", function()
	for _, c in {
		-- { animals of the side's zords (mine first), my class choice, bot driving the second,
		--   my animal after returning, the second's animal }
		{ { 3, 6 }, "aereo", true, 7, 6 }, -- the bat is free
		{ { 3, 6, 7 }, "aereo", true, 6, 3 }, -- both flyers taken: swap with the bot
		{ { 3, 6, 7 }, "aereo", false, 3, 6 }, -- the flyers are people's: keep the animal
		{ { 3, 6 }, nil, true, 3, 6 }, -- no choice: keep it
	} do
		campo("zords")
		local lista = {}
		for i, animal in c[1] do
			local u = Flotilla.agregar(1, i, "zord", en(i * 40, 0, 0))
			u.animal = animal
			Flotilla.reponer(u, en(i * 40, 0, 0))
			lista[i] = u
		end
		local mio = lista[1]
		Flotilla.ponerDueno(mio, yo)
		for i = 2, #lista do
			if not c[3] then
				lista[i].dueno = ana
			end
		end
		Flotilla.clases[yo] = c[2]
		Flotilla.herir(mio, nil, 1e6, 2)
		mio.vuelve = ahora()
		Flotilla.paso(DT)
		igual(mio.animal, c[4], tostring(c[2]) .. ": mi animal")
		igual(mio.cfg:GetAttribute("Animal"), c[4], "publicado")
		igual(lista[2].animal, c[5], "el del segundo")
	end
	Flotilla.clases = {}
end)

caso("robot gigante: cada arma le quita lo mismo por segundo", function()
	local rapida = Flotilla.fuerzaRobot({ tipo = "tanque", arma = "sierra" }, false) / Armas.PorId.sierra.ataque.recarga
	local lenta = Flotilla.fuerzaRobot({ tipo = "tanque", arma = "martillo" }, false) / Armas.PorId.martillo.ataque.recarga
	cerca(rapida, lenta, 1e-9, "0.36 s y 1.35 s")
	cerca(Flotilla.fuerzaRobot({ tipo = "tanque", arma = "misiles" }, true, 6), 0.4, 1e-9, "especial de seis misiles")
end)

caso("robot gigante: un tanque le pega en la pelea final y daña las piernas", function()
	campo("robots")
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot, 3500, 4)
	local modelo = robot.modelo
	local vida, piernas = robot.vida, robot.partes.piernas
	-- Facing the robot from 20 studs away.
	local u = Flotilla.agregar(1, 3, "tanque", en(robot.x, robot.z + 20, 0), "martillo")
	u.dueno = yo
	cierto(Flotilla.pedir(u, "ataque"), "ataca")
	local k = Armas.PorId.martillo.ataque.recarga / 0.95
	local esperado = Config.Desacople.DanoTanque.vida * k * robot.zelan.recibe
	cerca(vida - robot.vida, esperado, 1e-6, "daño al robot")
	cerca(piernas - robot.partes.piernas, Config.Desacople.DanoTanque.parte * k, 1e-6, "daño a las piernas")
	igual(modelo:GetAttribute("Parte_piernas"), math.ceil(robot.partes.piernas))
	-- In practice the robot takes nothing.
	Mando.reiniciar(robot)
	u.listo = 0
	Flotilla.pedir(u, "ataque")
	igual(robot.vida, robot.vidaMax, "en práctica no pierde vida")
end)

caso("robot gigante: el zord pega a la parte que eligió", function()
	campo("robots")
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot, 3500, 4)
	local u = Flotilla.agregar(1, 2, "zord", en(robot.x, robot.z + 20, 0))
	u.dueno = yo
	for _, esperado in { 3, 4, 5, 1, 2 } do
		Flotilla.pedir(u, "elegir")
		igual(u.blanco, esperado)
		igual(u.cfg:GetAttribute("Blanco"), esperado)
	end
	Flotilla.pedir(u, "elegir") -- 3: left arm
	local id = Config.Partes[u.blanco].id
	local antes = robot.partes[id]
	Flotilla.pegarRobot(u, 1)
	cerca(antes - robot.partes[id], Config.Desacople.DanoZord.parte, 1e-6, "daño a " .. id)
	Mando.reiniciar(robot)
end)

caso("robot gigante: los cañones de una nave pegan en la zona que cruzan", function()
	campo("robots")
	local Zonas = W.requerir(W.compartido.Zonas)
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot, 3500, 4)
	local lugar = Flotilla.lugarRobot(robot)
	-- In front of the head, at its height, looking at it.
	local desde = lugar * Vector3.new(0, 97, -100)
	local nave = Flotilla.agregar(1, 2, "caza", CFrame.lookAt(desde, lugar * Vector3.new(0, 97, 0)))
	nave.dueno = yo
	local vida = robot.vida
	cierto(Flotilla.pedir(nave, "ataque"), "dispara")
	local esperado = Config.Caza.Robot.vida * Zonas.PorId.cabeza.vida * robot.zelan.recibe
	cerca(vida - robot.vida, esperado, 1e-6, "daño en la cabeza")
	-- A bot's shot weighs the bot level's damage.
	local nivelAntes = Pilotos.nivel
	Pilotos.nivel = 1
	nave.dueno = nil
	nave.listo = 0
	vida = robot.vida
	Flotilla.pedir(nave, "ataque")
	Pilotos.nivel = nivelAntes
	cerca(vida - robot.vida, esperado * Config.Bots.Niveles[1].dano, 1e-6, "daño de un bot fácil")
	Mando.reiniciar(robot)
end)

caso("en la pelea final nada bajo los hombros atraviesa a un robot", function()
	campo("robots")
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot)
	local s = robot.escala
	for _, c in {
		-- { kind, height, kept out }
		{ "tanque", nil, true },
		{ "zord", nil, true },
		{ "caza", 60, true },
		{ "caza", 130, false },
	} do
		local sitio = CFrame.new(robot.x + 3, c[2] or 0, robot.z)
		local u = Flotilla.agregar(1, 2, c[1], sitio)
		Flotilla.ponerDueno(u, yo)
		Flotilla.paso(DT)
		local d = math.sqrt((u.x - robot.x) ^ 2 + (u.z - robot.z) ^ 2)
		local radio = (if c[1] == "caza" then 20 else 13) * s + Movimiento.Datos[c[1]].Radio
		if c[3] then
			cerca(d, radio, 1e-6, c[1] .. ": fuera del robot")
		else
			cierto(d < radio, c[1] .. " alto: pasa por encima")
		end
		Flotilla.quitar(1)
	end
end)

caso("la nave de mando repara su robot, pero no uno ya destruido", function()
	local N = Config.Lider.Nave
	for _, c in {
		-- { health fraction of its robot, distance, repairs }
		{ 0.5, 100, true },
		{ 0.5, N.alcance + 20, false },
		{ 0, 100, false },
	} do
		campo("robots")
		local robot = Partida.bandos[1].robot
		Mando.reiniciar(robot, 3500, 4)
		robot.vida = robot.vidaMax * c[1]
		local nave = Flotilla.agregar(1, 1, "caza", CFrame.new(robot.x + c[2], 60, robot.z))
		nave.dueno = yo
		local antes = robot.vida
		igual(Flotilla.pedir(nave, "apoyo"), c[3], `{c[1]} a {c[2]}`)
		cerca(robot.vida - antes, if c[3] then robot.vidaMax * N.cura else 0, 1e-6, `{c[1]} a {c[2]}: cura`)
		Mando.reiniciar(robot)
	end
end)

caso("pedidos malformados: se descartan sin cambiar nada", function()
	campo("robots")
	local nave = Flotilla.agregar(1, 4, "caza", nil)
	nave.dueno = yo
	local nan = 0 / 0
	for _, c in {
		-- { request, field that must not change }
		{ { "mover", nan, nan }, "avance" },
		{ { "mover", "1", {} }, "lado" },
		{ { "herir", 1e6 }, "vida" },
		{ { "reponer" }, "vida" },
		{ { "__index" }, "vida" },
		{ { 42 }, "vida" },
		{ { "mover", 0.5, 0.5, nan, 1 }, "miraGiro" },
		{ { "mover", 0.5, 0.5, math.huge, 0 }, "miraGiro" },
	} do
		local antes = nave[c[2]]
		Flotilla.pedir(nave, table.unpack(c[1], 1, 5))
		igual(nave[c[2]], antes, `{tostring(c[1][1])}: {c[2]}`)
	end
	-- Stick values beyond ±1 are clamped.
	Flotilla.pedir(nave, "mover", 7, -9)
	igual(nave.avance, 1)
	igual(nave.lado, -1)
	-- An aimed point out of bounds is ignored: the shot goes along the nose.
	for _, c in {
		{ 5000, 0, 0, false },
		{ nan, 0, 0, false },
		{ 10, 60, -100, true },
	} do
		igual(Flotilla.apuntado(c[1], c[2], c[3]) ~= nil, c[4], `punto {c[1]}`)
	end
	nave.giro, nave.sube = 0, 0
	local fin
	local antes = nave.listo
	local avisar = W.servicio("ReplicatedStorage").Accion
	local conexion = avisar.OnClientEvent:Connect(function(nombre, clave, punto)
		if nombre == "tiro" and clave == nave.cfg.Name then
			fin = punto
		end
	end)
	Flotilla.pedir(nave, "ataque", 5000, 60, 0)
	pasos(1)
	conexion:Disconnect()
	cierto(nave.listo > antes, "dispara")
	cierto(fin ~= nil, "el tiro se anuncia")
	cerca(fin.X, nave.x, 1e-3, "a lo largo de la nariz (x)")
	cierto(fin.Z < nave.z, "hacia adelante")
end)

caso("el despacho de la partida lleva los pedidos al vehículo y descarta lo malformado", function()
	Flotilla.limpiar()
	Partida.depurar("tanques")
	pasos(2)
	local u = Flotilla.de(yo)
	cierto(u ~= nil, "maneja un tanque")
	igual(u.cfg:GetAttribute("Dueno"), yo.UserId)
	local nan = 0 / 0
	for _, c in {
		{ { "mover", 1, 0.5 }, "atendida", 1 },
		{ { "mover", nan, 0 }, "descartada", 1 },
		{ { "mover", math.huge, 0 }, "descartada", 1 },
		{ { "mover", "0", 0 }, "descartada", 1 },
		{ { "mover", 0, 0 }, "atendida", 0 },
		{ { "ataque", 1, 2 }, "descartada", 0 },
		{ { "reponer" }, "descartada", 0 },
	} do
		local r = Partida.recibir(yo, table.unpack(c[1], 1, 5))
		igual(r, c[2], tostring(c[1][1]) .. " " .. tostring(c[1][2]))
		igual(u.avance, c[3], "avance tras " .. tostring(c[1][2]))
	end
	Partida.depurar("espera")
	pasos(1)
	igual(#marcador.Unidades:GetChildren(), 0, "la espera quita los vehículos")
end)

caso("el bot: sin blanco se detiene; con blanco enfrente ataca; atorado retrocede", function()
	campo("tanques")
	local u = Flotilla.agregar(1, 3, "tanque", en(0, 0, 0), "sierra")
	u.avance, u.lado = 1, 1
	igual(Pilotos.unidad(u, {}, Config.Tanque, ahora(), 0.2, nil, nil, nil, {}), nil)
	igual(u.avance, 0)
	igual(u.lado, 0)
	local blanco = { x = 0, z = -15, viva = true }
	local ataques = 0
	for i = 1, 40 do
		u.piloto.espera = 0
		if Pilotos.unidad(u, { blanco }, Config.Tanque, ahora() + i, 0.2, nil, nil, nil, {}) == "ataque" then
			ataques += 1
		end
	end
	cierto(ataques > 5, "ataca al blanco enfrente: " .. ataques)
	-- A target behind: it turns, and does not attack.
	blanco.z = 40
	u.piloto.espera = 0
	local accion = Pilotos.unidad(u, { blanco }, Config.Tanque, ahora(), 0.2, nil, nil, nil, {})
	cierto(accion ~= "ataque", "no ataca lo que tiene detrás")
	cierto(math.abs(u.lado) > 0.5, "gira")
	-- Pushing at speed without moving three times: it backs off.
	blanco.z = -300
	u.vel = 20
	for _ = 1, 3 do
		u.piloto.espera = 0
		Pilotos.unidad(u, { blanco }, Config.Tanque, ahora(), 0.2, nil, nil, nil, {})
		u.avance = 1
	end
	u.piloto.espera = 0
	Pilotos.unidad(u, { blanco }, Config.Tanque, ahora(), 0.2, nil, nil, nil, {})
	igual(u.avance, -1, "retrocede")
end)

caso("los bots juegan una etapa de tanques: se mueven, atacan y no salen de la arena", function()
	Flotilla.limpiar()
	Partida.depurar("tanques")
	pasos(1)
	local inicio = {}
	for b = 1, 2 do
		for _, u in Flotilla.unidades[b] do
			inicio[u] = { u.x, u.z }
		end
	end
	for _ = 1, 900 do
		J.paso(DT, 0, 0)
	end
	local movidos, atacaron, dano = 0, 0, 0
	for b = 1, 2 do
		for u, p in inicio do
			if u.bando == b and u.dueno == nil then
				if math.abs(u.x - p[1]) + math.abs(u.z - p[2]) > 10 then
					movidos += 1
				end
				if (u.cfg:GetAttribute("Golpe") or 0) > 0 then
					atacaron += 1
				end
			end
			cierto(math.sqrt(u.x * u.x + u.z * u.z) <= Config.Arena.Radio, "dentro de la arena")
		end
	end
	dano = Flotilla.puntos[1] + Flotilla.puntos[2]
	print(`bots: {movidos} se movieron, {atacaron} atacaron, {math.floor(dano)} de daño`)
	cierto(movidos > 0, "los bots se mueven")
	cierto(atacaron > 0, "los bots atacan")
	cierto(dano > 0, "y pegan")
	Partida.depurar("espera")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)

caso("cuerpos de vehículos: huesos de cada tipo y armas montadas", function()
	local equipo = Config.Equipos[1]
	for _, c in {
		{ "tanque", "Combate", "sierra", { "Cuerpo", "RuedaI", "RuedaTD", "Arma" }, false },
		{ "zord", "Capitan", "martillo", { "Cuerpo", "Cabeza", "PataDI", "PataTD", "Cola", "Arma" }, false },
		{ "zord", "Sensores", "laser", { "Cuerpo", "Cabeza", "AlaI", "AlaD", "Arma" }, true },
		{ "caza", "Piloto", nil, { "Cuerpo" }, false },
		{ "chatarrero", "Capitan", nil, { "Cuerpo", "OrugaI", "BrazoD", "Cabeza" }, false },
	} do
		local v = Vehiculos.construir(c[1], equipo, c[2], CFrame.identity, c[3])
		for _, h in c[4] do
			cierto(v.motores[h] ~= nil, `{c[1]} {c[2]}: hueso {h}`)
		end
		igual(v.ave, c[5], c[1] .. " " .. c[2] .. ": ave")
		local sube = Vehiculos.animar(v, { t = 1, distancia = 3, paso = 1, gesto = 0.5 })
		cierto(type(sube) == "number" and sube == sube, "animar da la altura")
		v.modelo:Destroy()
	end
	local caza = Vehiculos.construir("caza", equipo, "Piloto", CFrame.identity)
	igual(caza.modelo:FindFirstChild("Barril").Transparency, 1, "el barril se esconde")
	caza.modelo:Destroy()
end)
