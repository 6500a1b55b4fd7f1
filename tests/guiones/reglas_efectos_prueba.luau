-- Effects, sound, the announcer and the stadium on the game's own client rules. Effects are
-- started straight from the server's events with a stand-in lookup that places every vehicle
-- and robot; sounds are read back from the sounds the world plays.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W

-- The detail level the client modules read; a stand-in when the real module is not there.
local calidad
do
	local m = W.cliente:FindFirstChild("Calidad")
	if m then
		calidad = W.requerir(m)
	else
		calidad = { nivel = 3 }
		m = W.nuevo("ModuleScript")
		m.Name = "Calidad"
		m.Parent = W.cliente
		W.modulos[m] = calidad
	end
	calidad.nivel = 3
end

J.empezar()
local Config = W.requerir(W.compartido.Config)
local Armas = W.requerir(W.compartido.Armas)
local Zevozuv = W.requerir(W.compartido.Zevozuv)
local Efectos = W.requerir(W.cliente.Efectos)
local Sonido = W.requerir(W.cliente.Sonido)
local Estadio = W.requerir(W.cliente.Estadio)
local Frases = W.requerir(W.cliente.Frases)
local CFrame = W.geo.CFrame
local v = vector.create

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

-- Every unit key and robot drawn somewhere: units of side 1 on the ground, "1_lider" a ship
-- in the air; robots at each end.
local function buscar(clave)
	if clave == "Vulcano" then
		return CFrame.new(0, 0, 120), 0
	elseif clave == "Glaciar" then
		return CFrame.new(0, 0, -120) * CFrame.Angles(0, math.pi, 0), 0
	elseif clave == "1_lider" then
		return CFrame.new(40, 90, 60), 0
	elseif type(clave) == "string" and string.match(clave, "^%d_") then
		return CFrame.new(30, 0, 40), 0
	end
	return nil, 0
end

-- Sounds asked of Sonido, in order.
local tocados = {}
local tocarReal = Sonido.tocar
Sonido.tocar = function(nombre, ...)
	table.insert(tocados, nombre)
	return tocarReal(nombre, ...)
end

local function limpiar()
	for _ = 1, 400 do
		if Efectos.activos() == 0 then
			break
		end
		pasos(1)
	end
	pasos(50) -- past every sound's minimum gap that matters here
	table.clear(tocados)
	Efectos.actualizar(0, buscar)
end

local function numeroDe(lista, id)
	for i, x in lista do
		if x.id == id then
			return i
		end
	end
	error("sin " .. id)
end

pasos(2)

caso("cada evento del servidor enciende su efecto y su sonido", function()
	local laser, tesla = numeroDe(Armas.Lista, "laser"), numeroDe(Armas.Lista, "tesla")
	local fuego, martillo = numeroDe(Armas.Lista, "fuego"), numeroDe(Armas.Lista, "martillo")
	local sierra, volteador = numeroDe(Armas.Lista, "sierra"), numeroDe(Armas.Lista, "volteador")
	local picos, misiles = numeroDe(Armas.Lista, "picos"), numeroDe(Armas.Lista, "misiles")
	local espada, condor = numeroDe(Zevozuv.Lista, "espada"), numeroDe(Zevozuv.Lista, "condor")
	local p, q = v(10, 3, 20), v(-30, 8, 5)
	-- { event and arguments, live effects it starts, sounds it asks for }
	for _, c in {
		{ { "arma", "1_3", laser, false, false, 125, { p } }, 3, { "laser" } },
		{ { "arma", "1_3", laser, true, true, 150, { p, q } }, 8, { "laser", "rugido" } },
		{ { "arma", "1_3", tesla, false, false, 62, { p, q, v(0, 5, 0) } }, 12, { "tesla" } },
		{ { "arma", "1_3", fuego, false, false, 42, {} }, 3, { "fuego" } },
		{ { "arma", "1_3", fuego, true, false, 46, {} }, 13, { "fuego" } },
		{ { "arma", "1_3", martillo, true, false, 52, {} }, 1, { "martillo" } },
		{ { "arma", "1_3", martillo, false, false, 27, {} }, 4, { "martillo" } },
		{ { "arma", "1_3", sierra, true, false, 130, {} }, 0, { "sierra" } },
		{ { "arma", "1_3", volteador, true, false, 40, {} }, 6, { "volteo" } },
		{ { "tiro", "1_lider", p, 1.6, true }, 3, { "laser" } },
		{ { "tiro", "1_4", p, 0.9, false }, 2, { "laser" } },
		{ { "arsenal", 1, laser }, 3, { "laser" } },
		{ { "arsenal", 1, tesla }, 13, { "tesla" } },
		{ { "arsenal", 2, fuego }, 9, { "fuego" } },
		{ { "arsenal", 1, picos }, 1, { "metal" } },
		{ { "arsenal", 1, martillo }, 7, { "explosionGrande", "martillo" } },
		{ { "arsenal", 1, misiles }, 0, { "misil" } },
		{ { "ojos", 1 }, 10, { "explosionGrande", "tesla" } },
		{ { "drones", 1, 6 }, 0, { "poder" } },
		{ { "usaArmaLider", 1, "iman" }, 8, { "choque" } },
		{ { "usaArmaLider", 1, "prensa" }, 2, { "choque" } },
		{ { "usaArmaLider", 2, "escudo" }, 3, { "choque" } },
		{ { "usaArmaLider", 1, "reciclador" }, 4, { "choque" } },
		{ { "usaArmaLider", 1, "enjambre" }, 1, { "poder", "choque" } },
		{ { "entrega", 1, 5 }, 2, { "poder" } },
		{ { "tecnica", 1, espada }, 5, { "rugido" } },
		{ { "tecnica", 2, condor }, 8, { "rugido" } },
		{ { "balas", 1, "I", 3, true }, 7, { "metal" } },
		{ { "balas", 2, "D", 8, false }, 9, { "explosion" } },
		{ { "gancho", 1, true }, 12, { "tesla" } },
		{ { "jabalina", 1 }, 1, { "misil" } },
		{ { "magnetismo", 2 }, 20, { "tesla" } },
		{ { "impacto", 0, p, 22 }, 6, { "explosion", "golpe" } },
		{ { "muro", p }, 7, { "explosionGrande", "choque" } },
		{ { "explosion", p, 20 }, 6, { "explosion" } },
		{ { "pisoton", p, 70, 2 }, 1, { "choque" } },
		{ { "rafaga", p, 30 }, 2, { "volteo" } },
		{ { "reparado", p, 20 }, 7, { "poder" } },
		{ { "cupula", p, 30, 1 }, 1, { "poder" } },
		{ { "cargado", "1_lider" }, 1, { "metal" } },
		{ { "parada", p }, 1, { "martillo" } },
		{ { "virus", p, 1 }, 2, { "tesla" } },
		{ { "cae", p, "espada" }, 1, { "poder" } },
		{ { "agarra", p, 2, "espada" }, 1, { "poder" } },
		{ { "laser", p, q, 1, true, true }, 4, { "tesla" } },
		{ { "derriboDuelo", p, 1 }, 7, { "explosion" } },
		{ { "montar", p, 2 }, 2, { "poder" } },
		{ { "zelancito", p }, 2, { "poder" } },
		{ { "escombros", p }, 4, {} },
		{ { "recoge", p, 1, true }, 1, { "metal" } },
		{ { "chispazo", 1 }, 1, { "tesla" } },
		{ { "chispazo", p, 2 }, 1, { "tesla" } },
		{ { "iman", 2 }, 2, {} },
		{ { "nucleo", p, 1 }, 2, { "metal" } },
		{ { "tuerca", p }, 1, {} },
		{ { "chispas", p }, 2, { "zarpazo" } },
		{ { "fantasma", p, q }, 2, {} },
		-- Events with nothing to show here: only the interface and the crowd react.
		{ { "aviso", "hola" }, 0, {} },
		{ { "puertas", 1 }, 0, {} },
		{ { "derribo", 1, "sierra", "1_3", "2_3" }, 0, {} },
	} do
		limpiar()
		local evento = c[1]
		Efectos.recibir(table.unpack(evento))
		local que = evento[1] .. " " .. tostring(evento[3])
		igual(Efectos.activos(), c[2], que .. ": efectos")
		igual(table.concat(tocados, ","), table.concat(c[3], ","), que .. ": sonidos")
	end
	igual(fallosDelAnfitrion(), 0, "sin fallos")
end)

caso("un misil vuela hacia su blanco, gira y el impacto lo quita con una explosión", function()
	limpiar()
	-- Fired from the side, flying away from its target at first.
	Efectos.recibir("misil", 7, 1, v(100, 20, -120), v(0, 0, 1), "Glaciar", 12, 90, 3, false)
	igual(Efectos.misiles(), 1)
	local inicio = v(100, 20, -120)
	for _ = 1, 60 do
		Efectos.actualizar(DT, buscar)
	end
	-- Turned toward (0, 12, -120): after a second it is coming back toward the robot.
	local pieza
	for _, p in W.espacio.Efectos:GetChildren() do
		if p.Transparency == 0 and p.Size.Z == 4 then
			pieza = p
		end
	end
	cierto(pieza ~= nil, "pieza del misil")
	local ahora = pieza.CFrame.Position
	cierto(ahora.X < inicio.X - 20, "giró hacia el blanco: " .. mostrar(ahora))
	Efectos.recibir("impacto", 7, ahora, 9)
	igual(Efectos.misiles(), 0, "el impacto lo quita")
	cierto(Efectos.activos() >= 6, "explosión")
	-- One whose end never arrives is dropped after six seconds.
	Efectos.recibir("misil", 8, 1, v(0, 20, 0), v(1, 0, 0), "nadie", 12, 90, 3, true)
	for _ = 1, 370 do
		Efectos.actualizar(DT, buscar)
	end
	igual(Efectos.misiles(), 0, "caducó")
end)

caso("temblor: crece con la cercanía y se apaga a 2.2 por segundo", function()
	limpiar()
	Efectos.temblor = 0
	local camara = W.espacio.CurrentCamera.CFrame.Position
	Efectos.sacudir(camara + v(0, 0, 40), 0.8)
	cerca(Efectos.temblor, 0.6, 1e-6, "a 40 de la cámara")
	Efectos.sacudir(camara + v(0, 0, 400), 5)
	cerca(Efectos.temblor, 0.6, 1e-6, "lejos no suma")
	Efectos.actualizar(0.1, buscar)
	cerca(Efectos.temblor, 0.38, 1e-6, "se apaga")
end)

-- The slot sound that a call started: the one whose play count moved.
local function tocadoPor(f)
	local antes = {}
	for s in W.sonando do
		antes[s] = s.pr.vuelta
	end
	local r = f()
	for s in W.sonando do
		if s.pr.vuelta ~= antes[s] and s.pr.Parent and s.pr.Parent.Name:match("^Ranura") then
			return r, s
		end
	end
	return r, nil
end

caso("sonidos: volumen, velocidad, espera mínima entre dos y modos", function()
	Sonido.modo = 1
	pasos(130) -- past every gap
	for nombre, e in Sonido.Efectos do
		local suena, s = tocadoPor(function()
			return Sonido.tocar(nombre, v(5, 5, 5), 0.5)
		end)
		cierto(suena and s ~= nil, nombre .. " suena en una ranura")
		igual(s.SoundId, "sonido://" .. e[1], nombre .. " recurso")
		cerca(s.Volume, e[2] * 0.5, 1e-6, nombre .. " volumen")
		cierto(s.PlaybackSpeed >= e[4] * 0.94 - 1e-6 and s.PlaybackSpeed <= e[4] * 1.06 + 1e-6, nombre .. " velocidad")
		cerca(s.Parent.CFrame.Position, v(5, 5, 5), 1e-6, nombre .. " lugar")
		igual(Sonido.tocar(nombre), false, nombre .. " dentro de su espera")
	end
	-- Two explosions 0.05 s apart make one sound; 0.1 s apart, two.
	pasos(130)
	for _, c in { { 3, false }, { 6, true } } do
		cierto(Sonido.tocar("explosion"), "primera")
		pasos(c[1])
		igual(Sonido.tocar("explosion"), c[2], "tras " .. c[1] .. " cuadros")
		pasos(10)
	end
	-- Never more than twelve effects at once.
	pasos(130)
	for nombre in Sonido.Efectos do
		Sonido.tocar(nombre)
	end
	local n = 0
	for _, s in J.sonidos() do
		if s[7] ~= nil then
			n += 1
		end
	end
	cierto(n <= 12, "a lo sumo doce efectos: " .. n)
	igual(Sonido.tocar("nada"), false, "nombre desconocido")
	-- Mode 3: silence, and the crowd and music go quiet too.
	pasos(130)
	igual(Sonido.cambiar(), "🔉 Sin narrador")
	igual(Sonido.cambiar(), "🔇 Silencio")
	igual(Sonido.nombre(), "🔇 Silencio")
	igual(Sonido.tocar("golpe"), false, "en silencio")
	pasos(10)
	for _, s in J.sonidos() do
		igual(s[3], 0, "nada suena en silencio: sonido " .. s[1])
	end
	igual(Sonido.cambiar(), "🔊 Todo")
end)

caso("la tecla M cambia el modo de sonido, también de pie", function()
	Sonido.modo = 1
	for _, nombre in { "🔉 Sin narrador", "🔇 Silencio", "🔊 Todo" } do
		J.tecla("M", "Keyboard", true)
		J.tecla("M", "Keyboard", false)
		igual(Sonido.nombre(), nombre)
	end
end)

caso("público y música: reacciones espaciadas, murmullo por ánimo, pista por fase", function()
	Sonido.modo = 1
	Sonido.animo = 0
	pasos(240)
	Sonido.publico("porra", 0.5)
	cerca(Sonido.animo, 0.5, 1e-6)
	local reaccion = W.espacio.Sonidos.Publico
	local vuelta = reaccion.pr.vuelta
	cierto(table.find(Sonido.Publico.porra, tonumber(string.match(reaccion.SoundId, "%d+"))) ~= nil, "un clip de porra")
	Sonido.publico("oh")
	igual(reaccion.pr.vuelta, vuelta, "dentro de 3.5 s no suena otra")
	cerca(Sonido.animo, 0.8, 1e-6, "pero el ánimo sube")
	Sonido.publico("fiesta", 0.9)
	igual(Sonido.animo, 1, "tope 1")
	pasos(60)
	cerca(Sonido.animo, 0.88, 1e-3, "baja 0.12 por segundo")
	cerca(W.espacio.Sonidos.Murmullo.Volume, 0.18 + 0.45 * Sonido.animo, 1e-3, "murmullo")
	local musica = W.espacio.Sonidos.Musica
	for _, c in { { "tanques", 1836186492 }, { "fusion", 1836186492 }, { "robots", 1837301451 }, { "fin", 1837301451 }, { "espera", 1837262453 } } do
		Sonido.fase(c[1])
		igual(musica.SoundId, "sonido://" .. c[2], "música de " .. c[1])
		igual(musica.Looped, true)
	end
	pasos(90)
	cerca(musica.Volume, 0.22, 1e-6, "volumen de la música")
end)

caso("frases: cuántas por clave, marcadores y carteles", function()
	local cuantas = {
		bienvenida = 4, tanques = 4, zords = 6, fusion = 3, robots = 4, invasion = 3, derribo = 8, lava = 3,
		quemado = 3, tecnica = 3, muro = 2, rota = 4, desacople = 4, liderCae = 3, duelo = 3, finDuelo = 3,
		zona = 3, apretada = 4, relleno = 8, gana = 4, empate = 2, carteles = 25,
	}
	for clave, n in cuantas do
		igual(#Frases[clave], n, clave)
	end
	for clave in Frases do
		cierto(cuantas[clave] ~= nil, "clave sobrante " .. clave)
	end
	for _, linea in {
		{ "tanques", "¡Comienza la etapa de tanques! Cuidado con las trampas del piso." },
		{ "lava", "¡{equipo} lo mandó a la lava! Quedó bien cocido." },
		{ "rota", "¡Le rompieron {parte} a {equipo}! A reparar, rápido." },
		{ "empate", "¡Empate! Que alguien despierte a los jueces." },
		{ "carteles", "¡VAMOS!" },
		{ "carteles", "YO ♥ ROBOTS" },
		{ "carteles", "¡EL PISO ES LAVA!" },
	} do
		cierto(table.find(Frases[linea[1]], linea[2]) ~= nil, linea[2])
	end
	for _, c in {
		{ "¡{equipo} con {arma} rompe {parte}!", { equipo = "Vulcano", arma = "Sierra", parte = "el escudo" }, "¡Vulcano con Sierra rompe el escudo!" },
		{ "¡{equipo}{nada} gana!{otra}", { equipo = "Glaciar" }, "¡Glaciar gana!" },
		{ "{arma}", nil, "" },
	} do
		igual(Sonido.llenar(c[1], c[2]), c[3])
	end
end)

caso("narrador: importancia, nunca la misma frase dos veces seguidas y subtítulos", function()
	local dichas = {}
	Sonido.alHablar = function(texto)
		table.insert(dichas, texto)
	end
	Sonido.modo = 1
	-- The announcer's next free moment: right after a filler line, 11 s on.
	local function libre()
		local n = #dichas
		for _ = 1, 60 * 25 do
			if #dichas > n then
				break
			end
			pasos(1)
		end
		cierto(#dichas > n, "un relleno llega")
		pasos(60 * 11 + 6)
	end
	libre()
	Sonido.narrar("robots", 2)
	pasos(1)
	local n = #dichas
	cierto(n > 0 and table.find(Frases.robots, dichas[n]) ~= nil, "dicha al momento")
	-- 11 s must pass before the next line, but a phase change waits 0.4 s at most; a comment
	-- does not push it out.
	Sonido.narrar("duelo", 3)
	local fase = Sonido.pendiente().texto
	Sonido.narrar("zona", 1)
	igual(Sonido.pendiente().texto, fase, "la de importancia 3 sigue")
	pasos(18)
	igual(#dichas, n, "aún no")
	pasos(8)
	igual(dichas[#dichas], fase, "se dice a los 0.4 s")
	-- Placeholders filled in the spoken line.
	libre()
	Sonido.narrar("rota", 2, { equipo = "Glaciar", parte = "las piernas" })
	pasos(2)
	local dicha = dichas[#dichas]
	cierto(string.find(dicha, "Glaciar", 1, true) and string.find(dicha, "las piernas", 1, true), dicha)
	cierto(not string.find(dicha, "{", 1, true), "sin marcadores")
	-- Same key: never the same line twice in a row.
	local antes = nil
	for _ = 1, 20 do
		Sonido.narrar("empate", 2)
		local t = Sonido.pendiente().texto
		cierto(t ~= antes, "repetida: " .. t)
		antes = t
	end
	-- Mode 2: effects and crowd go on, the announcer says nothing.
	libre()
	n = #dichas
	Sonido.cambiar()
	Sonido.narrar("duelo", 3)
	pasos(60)
	igual(#dichas, n, "sin narrador no hay subtítulos")
	Sonido.modo = 1
	-- With nothing said for a while, a filler line comes.
	pasos(60 * 22)
	cierto(#dichas > n, "relleno")
	cierto(table.find(Frases.relleno, dichas[#dichas]) ~= nil, "es de relleno: " .. dichas[#dichas])
end)

caso("estadio: público, carteles, banderas y el estado que recibe el motor", function()
	local gente = Estadio.gente
	-- 48 sections: 4 + 4 in the front rows and 2 in each of the four rows behind.
	igual(#gente, 48 * 16, "personas")
	local porBando = { [0] = 0, 0, 0 }
	for _, p in gente do
		porBando[p.bando] += 1
		cierto(p.ritmo >= 5 and p.ritmo <= 8, "ritmo")
	end
	cierto(porBando[1] > 100 and porBando[2] > 100 and porBando[0] > 100, "hinchas de cada equipo y neutrales")
	local conTexto = 0
	local function textos(o)
		for _, d in o:GetChildren() do
			if d.clase == "TextLabel" then
				conTexto += 1
				cierto(table.find(Frases.carteles, d.Text) ~= nil, "texto de cartel")
			end
			textos(d)
		end
	end
	textos(W.espacio.Estadio)
	cierto(conTexto > 0 and conTexto <= 30, "carteles: " .. conTexto)
	-- Celebration and wave reach the engine's crowd state.
	Estadio.celebrar(2, 5)
	Estadio.ola()
	pasos(1)
	local b = W.publicoEstado
	local t = buffer.readf32(b, 0)
	cerca(buffer.readf32(b, 12), t + 5, 0.05, "fiesta del equipo 2")
	cerca(buffer.readf32(b, 16), t, 0.05, "la ola empieza")
	cerca(buffer.readf32(b, 20), 3, 0, "nivel")
end)

caso("el público es el mismo en dos mundos", function()
	local J2 = compilar("motor/juego", setmetatable({}, { __index = getfenv() }))()
	J2.empezar()
	J2.paso(DT, 0, 0)
	local otro = J2.W.requerir(J2.W.cliente.Estadio).gente
	local gente = Estadio.gente
	igual(#otro, #gente, "cuántos")
	for i, p in gente do
		local q = otro[i]
		cerca(p.base.Position, q.base.Position, 1e-9, "lugar " .. i)
		igual(p.ritmo, q.ritmo, "ritmo " .. i)
		igual(p.fase, q.fase, "fase " .. i)
		igual(p.bando, q.bando, "bando " .. i)
		igual(#p.partes, #q.partes, "partes " .. i)
		for k, e in p.partes do
			local f = q.partes[k][1]
			local a, b = e[1].Color, f.Color
			cierto(a.R == b.R and a.G == b.G and a.B == b.B, "color " .. i .. "." .. k)
			cerca(e[1].Size, f.Size, 1e-9, "tamaño " .. i .. "." .. k)
		end
	end
end)

caso("al bajar a detalle 1 se va una de cada dos personas y nadie lleva brazos ni gorra", function()
	local antes = #Estadio.gente
	W.publicoLista = nil
	calidad.nivel = 1
	pasos(1)
	igual(#Estadio.gente, math.ceil(antes / 2))
	for _, p in Estadio.gente do
		igual(#p.partes, 2, "cuerpo y cabeza")
	end
	cierto(type(W.publicoLista) == "table" and #W.publicoLista > 0, "la lista nueva va al motor")
	calidad.nivel = 3
end)

caso("tope de efectos vivos por nivel de detalle; los adornos solo bajo el 60 %", function()
	local blanco = W.geo.Color3.new(1, 1, 1)
	local piezasAntes = nil
	for _, c in { { 1, 26, 16 }, { 2, 55, 33 }, { 3, 90, 54 }, { 3, 90, 54 } } do
		calidad.nivel = c[1]
		limpiar()
		for _ = 1, 120 do
			Efectos.destello(v(0, 10, 0), 4, blanco, 5, nil, true)
		end
		igual(Efectos.activos(), c[3], "adornos a nivel " .. c[1])
		for _ = 1, 200 do
			Efectos.destello(v(0, 10, 0), 4, blanco, 5)
		end
		igual(Efectos.activos(), c[2], "tope a nivel " .. c[1])
		-- Explosions still fit: their main flashes push nothing decorative any more, so the
		-- count stays at the cap.
		Efectos.explosion(v(0, 0, 0), 20)
		igual(Efectos.activos(), c[2], "sigue en el tope")
		if c[1] == 3 then
			-- The second round at the same level takes every piece from the pool.
			if piezasAntes then
				igual(Efectos.piezas(), piezasAntes, "sin piezas nuevas tras calentar")
			end
			piezasAntes = Efectos.piezas()
		end
	end
	calidad.nivel = 3
	limpiar()
end)

caso("los bots de tripulación ocupan los asientos libres", function()
	Estadio.sentarBots(W.espacio.Naves)
	J.sentarse("Combate")
	pasos(2)
	Estadio.sentarBots(W.espacio.Naves)
	local visibles, ocultos = 0, 0
	for _, d in W.espacio.Estadio:GetChildren() do
		if d.Size == vector.create(1.2, 1, 1) then -- a bot's head
			if d.Transparency == 0 then
				visibles += 1
			else
				ocultos += 1
			end
		end
	end
	igual(ocultos, 1, "el asiento ocupado")
	igual(visibles + ocultos, 2 * #Config.Roles, "un bot por asiento de cada nave")
end)

caso("en cada fase suenan el público y la música de esa fase", function()
	Sonido.modo = 1
	local musica = W.espacio.Sonidos.Musica
	for _, c in {
		{ "tanques", 1836186492 },
		{ "zords", 1843367535 },
		{ "robots", 1837301451 },
		{ "fin", 1837301451 }, -- the end keeps the fight's track
	} do
		J.depurar(c[1])
		pasos(30)
		igual(J.fase(), c[1])
		igual(musica.SoundId, "sonido://" .. c[2], "música de " .. c[1])
		local oidos = {}
		for _, x in J.sonidos() do
			if x[3] > 0 then
				oidos[x[2]] = true
			end
		end
		cierto(oidos[c[2]], "la música suena en " .. c[1])
		cierto(oidos[Sonido.Murmullo], "el murmullo suena en " .. c[1])
	end
end)

igual(fallosDelAnfitrion(), 0, "sin fallos al final")
