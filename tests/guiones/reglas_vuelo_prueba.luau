-- Flying and aiming a ship on the game's own rules, in the offline world: the sight from the
-- mouse and the right stick, the ship following it on the server, shots at the sight, the
-- leader's decoupling key, loot picked up with C, the vehicle poses, the fusion flight, the
-- detail level, and standing up online through a room's world.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W

-- A stand-in lava floor: everything east of x = 0 burns.
do
	local m = W.cliente:FindFirstChild("Lava")
	if m == nil then
		m = W.nuevo("ModuleScript")
		m.Name = "Lava"
		m.Parent = W.cliente
	end
	W.modulos[m] = {
		quema = function(x, _z)
			return x > 0
		end,
	}
end

J.empezar()
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Partida = W.requerir(W.servidor.Partida)
local Pelea = W.requerir(W.servidor.Pelea)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Vuelo = W.requerir(W.cliente.Vuelo)
local Flota = W.requerir(W.cliente.Flota)
local Calidad = W.requerir(W.cliente.Calidad)
local Vehiculos = W.requerir(W.compartido.Vehiculos)
local Piezas = W.requerir(W.compartido.Piezas)
local CFrame, Vector3 = W.geo.CFrame, W.geo.Vector3
local marcador = RS.Partida
local yo = W.jugador

Config.Depurar = true

-- Every request the client sends, and every server event.
local pedidos, eventos = {}, {}
RS.Accion.OnServerEvent:Connect(function(_, nombre, ...)
	table.insert(pedidos, { nombre, ... })
end)
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre, ... })
end)

local function ultimo(lista, nombre)
	for i = #lista, 1, -1 do
		if lista[i][1] == nombre then
			return lista[i]
		end
	end
	return nil
end

local function contar(lista, nombre)
	local n = 0
	for _, p in lista do
		if p[1] == nombre then
			n += 1
		end
	end
	return n
end

local function pasos(n, mx, mz)
	for _ = 1, n do
		J.paso(DT, mx or 0, mz or 0)
	end
end

local function tocar(tecla)
	J.tecla(tecla, "Keyboard", true)
	J.tecla(tecla, "Keyboard", false)
end

local function envolver(a)
	return (a + math.pi) % (2 * math.pi) - math.pi
end

local r1 = Partida.bandos[1].robot

-- A fresh final fight with the person seated in `rol`.
local function pelea(rol)
	if J.sentado() then
		J.depurar("espera")
		pasos(1)
		tocar("Z")
		pasos(1)
	end
	J.depurar("espera")
	pasos(1)
	J.sentarse(rol)
	pasos(2)
	J.depurar("robots")
	pasos(2)
	igual(J.fase(), "robots", "la pelea empezó")
	Partida.bandos[1].tripulacion:dar(rol, yo)
	pasos(1)
	-- The only person is the leader, who starts the fight in the command ship: B takes them
	-- back to the robot.
	cierto(Flotilla.de(yo) ~= nil, "empieza en la nave de mando")
	tocar("B")
	pasos(2)
	igual(Flotilla.de(yo), nil, "B vuelve al robot")
	table.clear(pedidos)
	table.clear(eventos)
end

caso("botín al alcance: C lo pide con su rol y el robot lo recoge", function()
	pelea("Combate")
	local espada
	for _, b in Config.Botin do
		if b.id == "espada" then
			espada = b
		end
	end
	local cosa = Pelea.soltarBotin(espada)
	cosa.x, cosa.z = r1.x + 10, r1.z
	cosa.obj:SetAttribute("Lugar", Vector3.new(cosa.x, 0, cosa.z))
	pasos(10)
	tocar("C")
	pasos(1)
	local p = ultimo(pedidos, "agarrar")
	cierto(p, "se pidió")
	igual(p[2], "Combate", "con el rol del botín")
	igual(marcador.Botin:FindFirstChild("espada"), nil, "el robot lo recogió")
end)

caso("el líder desacopla con B cuando el desacople está listo; si no, sube a su nave", function()
	pelea("Capitan")
	tocar("B")
	pasos(2)
	cierto(ultimo(pedidos, "subir"), "sin desacople listo, B es subir")
	igual(ultimo(pedidos, "desacoplar"), nil)
	cierto(Flotilla.de(yo) ~= nil, "y sale otra vez en la nave")
	tocar("B")
	pasos(2)

	local e = Pelea.estado
	e.t = Config.Desacople.Desde
	r1.vida = r1.vidaMax * 0.5
	Pelea.paso(DT)
	igual(r1.modelo:GetAttribute("Desacople"), "listo")
	tocar("B")
	pasos(1)
	local p = ultimo(pedidos, "desacoplar")
	cierto(p, "se pidió desacoplar")
	igual(p[2], "Capitan", "con el rol del líder")
	igual(e.desacople[1].fase, "fuera", "los vehículos salieron")
end)

-- The leader in the command ship, in view 2, with the sight active.
local function enLaNave()
	pelea("Capitan")
	local u = Pelea.estado.naves[1]
	cierto(u and u.viva, "hay nave de mando")
	tocar("B")
	pasos(2)
	cierto(u.y > Config.Caza.Altura - 10, `la nave vuela a su altura: {u.y}`)
	igual(Flotilla.de(yo), u, "la persona la maneja")
	J.camara.poner(2)
	pasos(1)
	cierto(Vuelo.activo, "la mira está activa")
	return u
end

caso("la mira: empieza en la nave, ratón y palanca derecha giran, con vuelta y tope", function()
	local u = enLaNave()
	-- The published place lags the server by up to 1/20 s.
	cerca(envolver(Vuelo.giro - u.giro), 0, 0.1, "empieza con el rumbo de la nave")
	igual(W.servicio("UserInputService").MouseBehavior, W.Enum.MouseBehavior.LockCenter, "ratón fijo")
	cierto(J.ratonFijo(), "el anfitrión captura el ratón")
	local I = Config.Caza.Inclina
	for _, c in {
		-- { what, x, y, frames, yaw change, pitch after (nil: start pitch + change) , pitch change }
		{ "ratón a la derecha", 100, 0, 1, -0.32, 0 },
		{ "ratón arriba", 0, -50, 1, 0, 0.16 },
		{ "ratón abajo", 0, 40, 1, 0, -0.128 },
		{ "palanca a la izquierda medio segundo", -1, 0, 30, 1.2, 0 },
		{ "palanca arriba hasta el tope", 0, 1, 40, 0, 1.6 },
		{ "palanca en la zona muerta", 0.1, 0.1, 30, 0, 0 },
		{ "una vuelta entera de ratón", -1000, 0, 1, 3.2, 0 },
	} do
		local g0, s0 = Vuelo.giro, Vuelo.sube
		if c[1]:find("ratón") then
			J.raton(c[2], c[3])
			pasos(c[4])
		else
			for _ = 1, c[4] do
				J.palanca(c[2], c[3])
				pasos(1)
			end
			J.palanca(0, 0)
		end
		cerca(envolver(Vuelo.giro - g0 - c[5]), 0, 0.03, c[1] .. ": giro")
		cierto(Vuelo.giro >= -math.pi and Vuelo.giro <= math.pi, c[1] .. ": giro envuelto")
		cerca(Vuelo.sube, math.clamp(s0 + c[6], -I, I), 0.03, c[1] .. ": inclinación")
		pasos(5)
		local m = ultimo(pedidos, "mover")
		cierto(m, c[1] .. ": mover")
		cerca(m[4], math.round(Vuelo.giro * 100) / 100, 1e-9, c[1] .. ": giro mandado")
		cerca(m[5], math.round(Vuelo.sube * 100) / 100, 1e-9, c[1] .. ": inclinación mandada")
	end
	cerca(Vuelo.sube, I, 1e-9, "la inclinación llega a su tope")
end)

caso("la nave sigue la mira en el servidor: cambia de rumbo y de altura", function()
	local u = enLaNave()
	local giro0, y0 = u.giro, u.y
	-- Two seconds of mouse and right stick, with the stick forward.
	for k = 1, 120 do
		if k <= 60 then
			J.raton(-6, -2)
		else
			J.palanca(0, 0.6)
		end
		pasos(1, 0, -1)
	end
	J.palanca(0, 0)
	cierto(math.abs(envolver(u.giro - giro0)) > 0.5, `el rumbo cambió: {giro0} → {u.giro}`)
	cierto(u.y > y0 + 20, `subió: {y0} → {u.y}`)
	cerca(envolver(u.giro - Vuelo.giro), 0, 0.1, "apunta adonde mira")

	-- The camera follows: 11 up and 38 behind along the sight, looking along it.
	local c = W.espacio.CurrentCamera.CFrame
	local mira = CFrame.Angles(0, Vuelo.giro, 0) * CFrame.Angles(Vuelo.sube, 0, 0)
	cerca(vector.dot(c.LookVector, mira.LookVector), 1, 0.01, "la cámara mira por la mira")
end)

caso("los disparos van adonde apunta la mira, cada 0.1 s mientras se mantiene", function()
	local u = enLaNave()
	local r2 = Partida.bandos[2].robot
	-- Turn the sight toward the rival robot's chest and let the ship follow.
	local pecho = Vector3.new(r2.x, 67 * (r2.escala or 1), r2.z)
	local d = pecho - Vector3.new(u.x, u.y, u.z)
	Vuelo.giro = math.atan2(-d.X, -d.Z)
	Vuelo.sube = math.asin(d.Y / vector.magnitude(d))
	pasos(90)
	cierto(Vuelo.punto ~= nil, "hay punto de mira")
	-- Each shot of the ship with where it left from and where the sight was when it was asked:
	-- the request is handled while it is sent, so both are the shot's own.
	local tiros = {}
	local conexion = RS.Accion.OnClientEvent:Connect(function(nombre, clave, fin, _, pega)
		if nombre == "tiro" and clave == u.cfg.Name then
			table.insert(tiros, { fin = fin, desde = Vector3.new(u.x, u.y, u.z), punto = Vuelo.punto, pega = pega })
		end
	end)
	table.clear(eventos)
	table.clear(pedidos)
	J.tecla("Q", "Keyboard", true)
	pasos(60)
	J.tecla("Q", "Keyboard", false)
	pasos(10)
	local disparos = contar(pedidos, "ataque")
	cierto(disparos >= 9 and disparos <= 11, `unos 10 disparos en 1 s: {disparos}`)
	local p = ultimo(pedidos, "ataque")
	cierto(type(p[2]) == "number" and type(p[3]) == "number" and type(p[4]) == "number", "con el punto de mira")
	conexion:Disconnect()
	cierto(#tiros >= 4, `el servidor disparó: {#tiros}`)
	for i, tiro in tiros do
		local a = vector.normalize(tiro.fin - tiro.desde)
		local b = vector.normalize(tiro.punto - tiro.desde)
		cierto(vector.dot(a, b) > math.cos(math.rad(2)), `tiro {i}: va hacia la mira`)
		igual(tiro.pega, true, `tiro {i}: pega`)
	end
end)

caso("la mira se apaga fuera de la vista 2: suelta el ratón y olvida el punto", function()
	enLaNave()
	J.camara.poner(1)
	pasos(1)
	igual(Vuelo.activo, false)
	igual(Vuelo.punto, nil)
	cierto(not J.ratonFijo(), "ratón suelto")
end)

-- Vehicle poses --------------------------------------------------------------------------------

local function motor(c, hueso)
	return c.motores[hueso].C0
end

caso("poses: guardia solo con 1, y la sierra gira sin saltos al cambiar de gesto", function()
	local equipo = Config.Equipos[1]
	local leon = Vehiculos.construir("zord", equipo, "Capitan", CFrame.identity, "sierra")
	local e = { t = 1, distancia = 0, paso = 0, gesto = 0, banco = 0, combo = 0, guardia = 0 }
	Vehiculos.animar(leon, e)
	local sinGuardia = motor(leon, "Cuerpo")
	cerca(sinGuardia.Position, leon.reposo.Cuerpo.Position, 1e-4, "0 no es guardia")
	e.guardia = 1
	Vehiculos.animar(leon, e)
	cerca(motor(leon, "Cuerpo").Position, leon.reposo.Cuerpo.Position + Vector3.new(0, -3, 0), 1e-4, "1 baja el cuerpo")

	local tanque = Vehiculos.construir("tanque", equipo, "Combate", CFrame.identity, "sierra")
	local s = { t = 10, distancia = 0, paso = 0, gesto = 0 }
	local antes = nil
	for k = 0, 40 do
		s.t = 10 + k * DT
		s.gesto = if k >= 20 then 1 else 0
		Vehiculos.animar(tanque, s)
		local ahora = motor(tanque, "Arma")
		if antes then
			local a = antes.LookVector
			local b = ahora.LookVector
			local angulo = math.acos(math.clamp(vector.dot(a, b), -1, 1))
			cierto(angulo <= (12 + 20) * DT + 1e-3, `paso {k}: el disco giró {angulo}`)
			cierto(angulo >= 12 * DT - 1e-3, `paso {k}: el disco gira`)
		end
		antes = ahora
	end
	leon.modelo:Destroy()
	tanque.modelo:Destroy()
end)

-- Zords on screen ------------------------------------------------------------------------------

caso("zords: vuelan a su altura, se hunden en la lava, y en la fusión vuelan a su robot y se van", function()
	J.depurar("espera")
	pasos(1)
	J.depurar("zords")
	pasos(3)
	-- A rival's zord: one's own would be drawn where the prediction puts it.
	local u1 = Flotilla.unidades[2][1]
	local clave = u1.cfg.Name
	-- On firm ground, on lava, and flying over lava.
	u1.x, u1.z = -60, 0
	pasos(30)
	local _, alto = Flota.lugar(clave)
	igual(alto, 0, "en el suelo")
	local cuerpo = Flota.todas()[clave]
	local raiz = cuerpo.PrimaryPart or cuerpo:FindFirstChild("Raiz")
	local y0 = raiz.CFrame.Y
	u1.x = 60
	pasos(30)
	cierto(raiz.CFrame.Y < y0 - 7, `se hunde en la lava: {y0} → {raiz.CFrame.Y}`)
	cierto(raiz:FindFirstChild("Fuego") ~= nil, "y arde")
	u1.volando = true
	u1.cfg:SetAttribute("Volando", true)
	pasos(40)
	_, alto = Flota.lugar(clave)
	igual(alto, Vuelo.altura, "vuela a su altura")
	cierto(raiz:FindFirstChild("Fuego") == nil, "volando no arde")

	-- The fusion: every zord flies to its robot and its body goes.
	J.depurar("fusion")
	pasos(1)
	local antes = Flota.todas()
	local hubo = 0
	for _ in antes do
		hubo += 1
	end
	cierto(hubo > 0, "había zords")
	local grupos = Config.Formatos[r1.formato].zords
	local primero = 1
	for i = 1, #grupos do
		if Flota.llegada(i, #grupos) < Flota.llegada(primero, #grupos) then
			primero = i
		end
	end
	local llega = Flota.llegada(primero, #grupos)
	local n = math.floor((llega - 0.65) / DT)
	pasos(n)
	local clavePrimero = "1_" .. Config.RolPorId[grupos[primero][1]].numero
	local volando = Flota.todas()[clavePrimero]
	cierto(volando ~= nil, "el primero vuela")
	local rotulo = volando.PrimaryPart:FindFirstChild("Rotulo")
	cierto(rotulo == nil or rotulo.Enabled == false, "sin rótulo al volar")
	pasos(math.ceil(0.7 / DT))
	igual(Flota.todas()[clavePrimero], nil, "al llegar el cuerpo se va")
	local ultima = 0
	for i = 1, #grupos do
		ultima = math.max(ultima, Flota.llegada(i, #grupos))
	end
	pasos(math.ceil((ultima - llega) / DT) + 2)
	igual(J.fase(), "fusion", "todavía en la fusión")
	local quedan = {}
	for k in Flota.todas() do
		table.insert(quedan, k)
	end
	igual(#quedan, 0, "ningún zord queda congelado: " .. table.concat(quedan, ", "))
end)

-- Own-vehicle prediction -----------------------------------------------------------------------

caso("el vehículo propio responde al instante y vuelve hacia el lugar del servidor", function()
	J.depurar("espera")
	pasos(1)
	J.sentarse("Combate")
	pasos(2)
	J.depurar("robots")
	pasos(2)
	-- A unit only the client knows: the server never moves it, so what moves is the prediction.
	local u = W.nuevo("Configuration")
	u.Name = "prueba"
	u:SetAttribute("Tipo", "tanque")
	u:SetAttribute("Equipo", 1)
	u:SetAttribute("Rol", 2)
	u:SetAttribute("Arma", "sierra")
	u:SetAttribute("Vida", 100)
	u:SetAttribute("VidaMax", 100)
	u:SetAttribute("Vueltas", 1)
	u:SetAttribute("Dueno", yo.UserId)
	local base = CFrame.new(0, 0, 200)
	u:SetAttribute("Lugar", base)
	u.Parent = marcador.Unidades
	pasos(2)
	cerca(Flota.lugar("prueba").Position, base.Position, 1e-3, "empieza en su lugar")
	pasos(60, 0, -1)
	local l = Flota.lugar("prueba")
	local adelante = vector.dot(l.Position - base.Position, base.LookVector)
	cierto(adelante > 8 and adelante < 24, `va adelante sin alejarse: {adelante}`)
	pasos(120)
	cierto(vector.magnitude(Flota.lugar("prueba").Position - base.Position) < 4, "soltando, vuelve al lugar")
	local nuevo = CFrame.new(150, 0, 0)
	u:SetAttribute("Lugar", nuevo)
	u:SetAttribute("Vueltas", 2)
	pasos(1)
	cerca(Flota.lugar("prueba").Position, nuevo.Position, 1e-3, "al reaparecer salta a su lugar")
	u:Destroy()
	pasos(1)
end)

-- Detail level ---------------------------------------------------------------------------------

caso("calidad: baja una vez por ventana lenta tras la gracia, avisa al momento y nunca sube", function()
	local vistos = {}
	Calidad.alCambiar(function(n)
		table.insert(vistos, n)
	end)
	igual(Calidad.nivel, 3)
	local reloj, bajadas = 0, {}
	local function medir(segundos, porSegundo)
		for _ = 1, math.floor(segundos * porSegundo + 0.5) do
			reloj += 1 / porSegundo
			local antes = Calidad.nivel
			Calidad.medir(1 / porSegundo)
			if Calidad.nivel ~= antes then
				table.insert(bajadas, reloj)
			end
		end
	end
	-- A vehicle body already built loses its small details at once.
	local cuerpo = Vehiculos.construir("tanque", Config.Equipos[1], "Combate", CFrame.identity, "sierra")
	cuerpo.modelo.Parent = W.espacio
	local piezas = #cuerpo.piezas
	medir(20, 60)
	igual(Calidad.nivel, 3, "rápido no baja")
	local lento = reloj
	medir(8.05, 30)
	igual(Calidad.nivel, 2, "una ventana lenta entera baja uno")
	igual(vistos[#vistos], 2, "avisa")
	cierto(#cuerpo.piezas == piezas and not Piezas.simple, "en el nivel 2 todo sigue")
	medir(8.05, 30)
	igual(Calidad.nivel, 1, "otra ventana lenta")
	igual(#bajadas, 2)
	cierto(bajadas[1] > lento, "baja con cuadros lentos")
	local entre = bajadas[2] - bajadas[1]
	cierto(entre >= 8 - 1e-6 and entre < 8.1, `4 s de gracia y 4 de ventana entre bajadas: {entre}`)
	igual(vistos[#vistos], 1, "avisa otra vez")
	cierto(Piezas.simple, "adornos simples en el nivel 1")
	cierto(#cuerpo.piezas < piezas, `el vehículo ya hecho se aligera: {#cuerpo.piezas} < {piezas}`)
	for _, p in cuerpo.piezas do
		local s = p.Size
		cierto(p.Name ~= "Part" or p.Material == W.Enum.Material.Neon or s.X * s.Y * s.Z >= 7, "sin detalles chicos")
	end
	medir(30, 10)
	igual(Calidad.nivel, 1, "nunca baja de 1")
	medir(30, 60)
	igual(Calidad.nivel, 1, "nunca vuelve a subir")
	cuerpo.modelo:Destroy()
	Piezas.simple = false
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)

-- Online ---------------------------------------------------------------------------------------

caso("en línea, Z levanta a la persona también en el servidor", function()
	local S = compilar("motor/servidor", setmetatable({ DEPURAR = false }, { __index = getfenv() }))()
	local C = compilar("motor/juego", setmetatable({}, { __index = getfenv() }))()
	C.conectar()
	C.recibir(S.entrar(7, "Ana"))
	C.arrancar(7)
	local function ronda(n)
		for _ = 1, n do
			local comun, propios = S.paso(DT)
			C.recibir(comun)
			if propios[7] then
				C.recibir(propios[7])
			end
			C.paso(DT, 0, 0)
			local s = C.salida()
			if s ~= "" then
				S.recibir(7, s)
			end
		end
	end
	ronda(3)
	C.sentarse("Combate")
	ronda(3)
	local sh = S.W.servicio("Players"):GetPlayerByUserId(7).Character.Humanoid
	cierto(sh.SeatPart ~= nil, "el servidor la sentó")
	cierto(C.sentado(), "el cliente lo ve")
	C.tecla("Z", "Keyboard", true)
	C.tecla("Z", "Keyboard", false)
	ronda(3)
	igual(sh.SeatPart, nil, "el servidor la levantó")
	cierto(not C.sentado(), "y el cliente también")
end)
